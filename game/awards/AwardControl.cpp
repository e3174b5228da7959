/*
 * Builds a model of the hall from the scene's object names, then uses it for labels, taps and
 * animations. Awake fills lis_AwardArea; Start makes the bubble panel and runs UpdateAward, which
 * records what is unlocked and hands out the labels, so both must have run before a tap can open a
 * group. From then on Update turns a still press into a group panel and close-up, and the panel's
 * back action undoes that. b_BanTouch, b_OpenGroupPanel and b_IsTouch together decide whether a
 * press counts.
 */
#include "game/awards/AwardControl.h"

#include "game/awards/AwardCreat.h"
#include "game/awards/AwardHUD.h"
#include "game/awards/GroupHUD.h"
#include "game/awards/GroupHUDPanel.h"
#include "game/awards/GroupPanel.h"
#include "game/exhibition/ExhibitionCameraControl.h"
#include "game/exhibition/ExhibitionCharachterControl.h"
#include "game/exhibition/NewTipsPanel.h"
#include "game/exhibition/VisitorBubblePanel.h"
#include "game/save/GameArchives.h"
#include "game/startup/AwardTemplate.h"
#include "game/ui/PanelManager.h"
#include "game/ui/TimerManager.h"
#include "game/ui/UIAnimationEvent.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Physics.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace game {
namespace {

engine::PerRun<engine::Ref<AwardControl>> instance;

constexpr const char* kCanvas = "Canvas";

engine::Transform* Canvas() {
  engine::GameObject* canvas = engine::GameObject::Find(kCanvas);
  if (canvas == nullptr) engine::Log::Warning("AwardControl: no \"{}\" for the hall's panels", kCanvas);
  return canvas != nullptr ? canvas->transform() : nullptr;
}

// The flag counts by being present: its stored value is not read.
bool Seen(const AwardEarnings& exhibit) {
  return engine::PlayerPrefs::HasKey(AwardControl::kSeenPrefix + exhibit.s_AwardName);
}

bool Contains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

}  // namespace

AwardControl* AwardControl::Instance() { return instance->get(); }

void AwardControl::DeclareFields(engine::Fields& f) {
  f.Add("sExhibitionControl", &AwardControl::sExhibitionControl);
}

// The first controller to wake takes the instance slot and a later one leaves it alone, which is
// why OnDestroy clears the slot only when it holds this object.
void AwardControl::Awake() {
  if (!*instance) *instance = engine::Ref<AwardControl>(this);
  if (sExhibitionControl) sExhibitionControl->sAwardControl = engine::Ref<ExhibitionHall>(this);
  AwardCreat::OnCreateNewHUD.Subscribe(this, &AwardControl::CreateNewHUD);
  InitAwardGroup();
}

// The panels go under the scene's canvas, which can be found once the scene is the active one.
void AwardControl::Start() {
  // The panel has to exist before UpdateAward, which makes bubbles and labels only through
  // sGroupHUDPanel. With no canvas the exhibits are still shown or hidden, just without them.
  if (engine::Transform* canvas = Canvas()) {
    sGroupHUDPanel = PanelManager::Instance()->Create<GroupHUDPanel>(GroupHUDPanel::TemplatePath, canvas);
  }
  UpdateAward();
}

void AwardControl::OnDestroy() {
  AwardCreat::OnCreateNewHUD.Unsubscribe(this, &AwardControl::CreateNewHUD);
  if (instance->get() == this) instance->reset();
}

// The layout is read from the object tree by names: "area_" + index anywhere below the root,
// its direct children named "group_..." and their direct children named "Award_...".
void AwardControl::InitAwardGroup() {
  lis_AwardArea.clear();
  engine::Transform* root = transform();
  // The child count only limits which indexes are tried: a root with three children looks for
  // area_0 to area_2. An index with no object adds no entry, so the names must run from 0 without
  // a gap for list positions to match them.
  for (int i = 0; i < root->childCount(); ++i) {
    engine::Transform* areaObject = root->FindDeep("area_" + std::to_string(i));
    if (areaObject == nullptr) continue;
    AwardArea area;
    area.s_AreaName = areaObject->gameObject()->name();
    area.tran_Area_Target = areaObject->FindDeep("area_target");
    ReadGroups(area, areaObject);
    lis_AwardArea.push_back(std::move(area));
  }
}

// Children whose names lack the expected part are passed over, so a helper such as "area_target"
// may sit beside the groups. The part may stand anywhere in the name, not only at its start.
void AwardControl::ReadGroups(AwardArea& area, engine::Transform* areaObject) {
  for (int g = 0; g < areaObject->childCount(); ++g) {
    engine::Transform* groupObject = areaObject->GetChild(g);
    if (!Contains(groupObject->gameObject()->name(), "group_")) continue;
    AwardGroup group;
    group.s_GroupName = groupObject->gameObject()->name();
    group.go_Group = groupObject->gameObject();
    group.tran_Group_Target = groupObject->FindDeep("group_target");
    for (int e = 0; e < groupObject->childCount(); ++e) {
      engine::GameObject* exhibitObject = groupObject->GetChild(e)->gameObject();
      if (!Contains(exhibitObject->name(), "Award_")) continue;
      // Shared because the same exhibit also goes to the area's bubble, through the unlocked list,
      // and to the group panel.
      auto exhibit = std::make_shared<AwardEarnings>();
      exhibit->s_AwardName = exhibitObject->name();
      exhibit->go_Award = exhibitObject;
      exhibit->an_Award = exhibitObject->GetComponent<engine::Animator>();
      // The first row whose model matches wins. Without one the key stays empty, and PrepareGroup
      // then uses LargeNumberController::Create() instead of asking the save for earnings.
      for (const auto& [key, row] : AwardTemplate::Dic()) {
        if (row->AwardModel != exhibit->s_AwardName) continue;
        exhibit->s_AwardTempKey = key;
        exhibit->lis_Earnings =
            LargeNumberController::ToScientificCountForTemp(row->Earnings, false).value_or(LargeNumberController::Create());
        break;
      }
      group.lis_AwardData.push_back(std::move(exhibit));
    }
    area.lis_AwardGroup.push_back(std::move(group));
  }
}

// Walks the areas in index order, so newAreas comes out ascending. The two area flags are written
// only for an area with something unlocked; the others keep theirs and get no bubble.
void AwardControl::UpdateAward() {
  std::vector<int> newAreas;
  for (int a = 0; a < static_cast<int>(lis_AwardArea.size()); ++a) {
    AwardArea& area = lis_AwardArea[a];
    std::vector<std::shared_ptr<AwardEarnings>> unlocked;
    bool any = false;
    bool all = true;
    for (AwardGroup& group : area.lis_AwardGroup) {
      PrepareGroup(group, a, unlocked, newAreas, all);
      any = any || group.b_HasUnlock;
    }
    if (!any) continue;
    area.b_CollectAll = all;
    area.b_HasAreaUnlock = true;
    if (sGroupHUDPanel) {
      area.sGroupHUD = sGroupHUDPanel->CreateGroupHUD(area.s_AreaName, area.tran_Area_Target.get(), std::move(unlocked));
    }
  }
  if (!newAreas.empty()) StartTour(std::move(newAreas));
}

// The caller carries all from group to group, and it can only go from true to false: exhibits
// owned, owned, missing in one group leave it false for the whole area, whatever later groups
// hold.
void AwardControl::PrepareGroup(AwardGroup& group, int areaIndex, std::vector<std::shared_ptr<AwardEarnings>>& unlocked,
                                std::vector<int>& newAreas, bool& all) {
  bool groupUnlocked = false;
  for (const auto& exhibit : group.lis_AwardData) {
    const bool u = GameArchives::IsUnlockModel(exhibit->s_AwardName);
    if (exhibit->go_Award) exhibit->go_Award->SetActive(u);
    all = all && u;
    groupUnlocked = groupUnlocked || u;
    if (!u) continue;
    // Two unseen exhibits in area 2 still add 2 just once.
    if (!Seen(*exhibit) && std::find(newAreas.begin(), newAreas.end(), areaIndex) == newAreas.end()) {
      newAreas.push_back(areaIndex);
    }
    unlocked.push_back(exhibit);
    exhibit->lis_RealTimeEarnings = exhibit->s_AwardTempKey.empty()
                                        ? LargeNumberController::Create()
                                        : GameArchives::GetAwardRealTimeEarnings(exhibit->s_AwardTempKey);
    if (!sGroupHUDPanel || !exhibit->go_Award) continue;
    exhibit->sAwardHUD = sGroupHUDPanel->CreateAwardHUD(exhibit->s_AwardName, exhibit->go_Award->transform(),
                                                        exhibit->lis_RealTimeEarnings);
    auto* hooks = exhibit->go_Award->GetComponent<UIAnimationEvent>();
    if (hooks != nullptr && exhibit->sAwardHUD) {
      engine::Ref<AwardHUD> label = exhibit->sAwardHUD;
      hooks->SetCallBackEvent("OnShake", [label] {
        if (label) label->PlayEffect();
      });
    }
  }
  group.b_HasUnlock = groupUnlocked;
}

void AwardControl::StartTour(std::vector<int> newAreas) {
  b_BanTouch = true;
  engine::Transform* canvas = Canvas();
  if (canvas == nullptr || !sExhibitionControl) return;
  ExhibitionCameraControl* camera = sExhibitionControl.get();
  // The lambda takes newAreas by reference and that list lives only for this call, so Create has
  // to run the lambda before it returns.
  NewTipsPanel* tips = PanelManager::Instance()->Create<NewTipsPanel>(
      NewTipsPanel::TemplatePath, canvas, [camera, &newAreas](NewTipsPanel* panel) {
        panel->sExhibitionControl = camera;
        panel->lis_NewArea = newAreas;
      });
  if (tips != nullptr) camera->ED_OnChangeArea.Subscribe(tips, &NewTipsPanel::OnChangeArea);
  camera->ED_OnChangeArea.Subscribe(this, &AwardControl::CancelBanTouch);
}

// An index outside the layout, negative included, answers false.
bool AwardControl::GetAreaUnlockAward(int area) const {
  return area >= 0 && area < AreaCount() && lis_AwardArea[area].b_HasAreaUnlock;
}

bool AwardControl::GetAreaCollectAll(int area) const {
  return area >= 0 && area < AreaCount() && lis_AwardArea[area].b_CollectAll;
}

void AwardControl::Update() { TapGroup(); }

// A tap opens a group only when the pointer comes up exactly where it went down (in the same frame
// or a later one): any movement in between is a drag of the camera.
void AwardControl::TapGroup() {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  if (engine::Input::GetMouseButtonDown(0) && !b_IsTouch && !b_BanTouch) {
    // A press over the interface or with a group panel open leaves b_IsTouch false, so its release
    // is ignored too.
    if (engine::EventSystem::Current().IsPointerOverGameObject() || b_OpenGroupPanel) return;
    v3_lastaddpos = engine::Input::mousePosition();
    b_IsTouch = engine::Physics::Raycast(camera->ScreenPointToRay(v3_lastaddpos), kTapDistance);
  }
  if (!engine::Input::GetMouseButtonUp(0) || !b_IsTouch) return;
  b_IsTouch = false;
  if (engine::Input::mousePosition() != v3_lastaddpos) return;
  AwardGroup* group = HitGroup();
  if (group != nullptr && group->b_HasUnlock) OpenGroupPanel(*group);
}

// Casts again from the stored press position and matches the hit object's name with s_GroupName; a
// hit on anything else gives nullptr. The caller must have checked the main camera. The pointer
// leads into lis_AwardArea, so it holds only until InitAwardGroup rebuilds that list.
AwardGroup* AwardControl::HitGroup() {
  engine::RaycastHit hit;
  engine::Camera* camera = engine::Camera::main();
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(v3_lastaddpos), hit, kTapDistance)) return nullptr;
  const std::string& name = hit.gameObject->name();
  for (AwardArea& area : lis_AwardArea) {
    for (AwardGroup& group : area.lis_AwardGroup) {
      if (group.s_GroupName == name) return &group;
    }
  }
  return nullptr;
}

// b_OpenGroupPanel goes up at once and comes down only in the callback given to
// CloseFeatureCamera, so no second group can be tapped in between.
void AwardControl::OpenGroupPanel(AwardGroup& group) {
  b_OpenGroupPanel = true;
  SetCloseUpLayer(false);
  ShowHallBubbles(false);
  if (engine::Transform* canvas = Canvas()) {
    sGroupPanel = PanelManager::Instance()->Create<GroupPanel>(
        GroupPanel::TemplatePath, canvas,
        [this, &group](GroupPanel* panel) {
          panel->ED_OnClickBack.Subscribe(this, &AwardControl::OnClickCloseGroupPanel);
          panel->lis_AwardData = group.lis_AwardData;
          panel->tran_Traget = group.tran_Group_Target;
        },
        PanelManager::OpenType::FadeIn, 0.3f, engine::Ease::InOutSine);
  }
  if (sExhibitionControl) sExhibitionControl->OpenFeatureCamera(group.s_GroupName);
}

void AwardControl::OnClickCloseGroupPanel() {
  if (!sExhibitionControl) return;
  engine::Ref<AwardControl> self(this);
  // The callback may run after the hall is gone, so it tests a Ref instead of using this.
  sExhibitionControl->CloseFeatureCamera([self] {
    if (!self) return;
    self->b_OpenGroupPanel = false;
    self->SetCloseUpLayer(true);
    self->ShowHallBubbles(true);
  });
}

// Hides by alpha, so the panels themselves stay active. Only showing touches the visitors' object,
// switching it on if it was off; hiding leaves its state as it is.
void AwardControl::ShowHallBubbles(bool shown) {
  if (sGroupHUDPanel && sGroupHUDPanel->mCanvasGroup) sGroupHUDPanel->mCanvasGroup->SetAlpha(shown ? 1.0f : 0.0f);
  ExhibitionCharachterControl* visitors = ExhibitionCharachterControl::Instance();
  if (visitors == nullptr) return;
  if (visitors->sCHHUDPanel && visitors->sCHHUDPanel->mCanvasGroup) {
    visitors->sCHHUDPanel->mCanvasGroup->SetAlpha(shown ? 1.0f : 0.0f);
  }
  if (shown) visitors->gameObject()->SetActive(true);
}

void AwardControl::SetCloseUpLayer(bool drawn) const {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  // Changes just this layer's bit and leaves the rest of the mask alone: or-ing puts it in,
  // and-ing with the inverse takes it out.
  const int bit = engine::LayerMask::Bit(kCloseUpHiddenLayer);
  camera->SetCullingMask(drawn ? (camera->cullingMask() | bit) : (camera->cullingMask() & ~bit));
}

// Removes its own subscription, so later area changes no longer reach it until StartTour
// subscribes again.
void AwardControl::CancelBanTouch(int) {
  if (sExhibitionControl) sExhibitionControl->ED_OnChangeArea.Unsubscribe(this, &AwardControl::CancelBanTouch);
  b_BanTouch = false;
}

// All new exhibits of the area start their creation together, shortly after the arrival.
void AwardControl::PlayAwardAnimationForArea(int area) {
  if (area < 0 || area >= AreaCount()) return;
  for (const AwardGroup& group : lis_AwardArea[area].lis_AwardGroup) {
    for (const auto& exhibit : group.lis_AwardData) {
      if (!GameArchives::IsUnlockModel(exhibit->s_AwardName) || !exhibit->an_Award) continue;
      if (Seen(*exhibit)) {
        exhibit->an_Award->SetTrigger("t_playpopup");
        continue;
      }
      engine::Ref<engine::Animator> animator = exhibit->an_Award;
      const std::string key = kSeenPrefix + exhibit->s_AwardName;
      // The flag is written when the timer fires, not when it is set, so the exhibit counts as new
      // until then. It is written even if the animator has gone by that time.
      TimerManager::Instance()->DoTime(kCreationDelay, [animator, key] {
        engine::PlayerPrefs::SetInt(key, 1);
        if (animator) animator->SetTrigger("t_creat");
      });
    }
  }
}

// Seen or not makes no difference here, and no flag is written.
void AwardControl::PlayAwardAnimationForGroup(const std::string& name) {
  for (const AwardArea& area : lis_AwardArea) {
    for (const AwardGroup& group : area.lis_AwardGroup) {
      if (group.s_GroupName != name) continue;
      for (const auto& exhibit : group.lis_AwardData) {
        if (GameArchives::IsUnlockModel(exhibit->s_AwardName) && exhibit->an_Award) {
          exhibit->an_Award->SetTrigger("t_playpopup");
        }
      }
    }
  }
}

// A request that comes after Awake subscribes but before Start makes the panel is dropped.
void AwardControl::CreateNewHUD(const std::string& name, engine::Transform* target) {
  if (sGroupHUDPanel) sGroupHUDPanel->CreateNewHUD(name, target);
}

}  // namespace game
