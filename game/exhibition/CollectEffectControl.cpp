/*
 * Switches on an area's effect when all its exhibits are collected, and remembers in PlayerPrefs
 * that it has been shown. Start restores the effects already seen, and the camera's
 * ED_OnChangeArea brings on a new one after a delay. Both ask the award control through the camera
 * reference.
 */
#include "game/exhibition/CollectEffectControl.h"

#include "game/exhibition/ExhibitionCameraControl.h"
#include "game/ui/TimerManager.h"

#include "engine/core/Fields.h"
#include "engine/services/PlayerPrefs.h"

namespace game {
namespace {

std::string ShownKey(int area) { return CollectEffectControl::kShownKey + std::to_string(area); }

}  // namespace

void CollectEffectControl::DeclareFields(engine::Fields& f) {
  f.Add("sExhibitionCameraControl", &CollectEffectControl::sExhibitionCameraControl)
      .Add("lis_CollectEffect", &CollectEffectControl::lis_CollectEffect);
}

void CollectEffectControl::Awake() {
  if (sExhibitionCameraControl) sExhibitionCameraControl->ED_OnChangeArea.Subscribe(this, &CollectEffectControl::OnChangeArea);
}

void CollectEffectControl::Start() {
  for (int area = 0; area < static_cast<int>(lis_CollectEffect.size()); ++area) {
    // A completed area whose flag is not saved yet stays hidden here, leaving its first showing to
    // OnChangeArea.
    ShowEffect(area, CollectAll(area) && engine::PlayerPrefs::GetInt(ShownKey(area), 0) != 0);
  }
}

void CollectEffectControl::OnDestroy() {
  if (sExhibitionCameraControl) {
    sExhibitionCameraControl->ED_OnChangeArea.Unsubscribe(this, &CollectEffectControl::OnChangeArea);
  }
}

void CollectEffectControl::OnChangeArea(int area) {
  if (!CollectAll(area) || engine::PlayerPrefs::GetInt(ShownKey(area), 0) != 0) return;
  engine::Ref<CollectEffectControl> self(this);
  TimerManager::Instance()->DoTime(kFirstDelay, [self, area] {
    if (!self) return;
    // The flag is saved only as the effect comes on, so if this object goes away during the delay
    // the first showing is still to come.
    engine::PlayerPrefs::SetInt(ShownKey(area), 1);
    self->ShowEffect(area, true);
  });
}

bool CollectEffectControl::CollectAll(int area) const {
  const ExhibitionCameraControl* camera = sExhibitionCameraControl.get();
  // A missing camera or award control, or an area past its count, counts as not complete.
  return camera != nullptr && camera->sAwardControl && area < camera->sAwardControl->AreaCount() &&
         camera->sAwardControl->GetAreaCollectAll(area);
}

void CollectEffectControl::ShowEffect(int area, bool shown) const {
  if (area < 0 || area >= static_cast<int>(lis_CollectEffect.size())) return;
  if (const auto& effect = lis_CollectEffect[area]) effect->SetActive(shown);
}

}  // namespace game
