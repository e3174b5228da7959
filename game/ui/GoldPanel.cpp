/*
 * Polls the chosen amount on a repeating timer instead of listening for changes, so both currency
 * kinds share one Refresh. Awake finds the label, then Start publishes the panel in the shared
 * slot and starts the timer.
 */
#include "game/ui/GoldPanel.h"

#include "game/save/GameArchives.h"
#include "game/ui/CurrencyBallance.h"

#include "engine/core/GameObject.h"
#include "engine/core/PerRun.h"
#include "engine/core/Transform.h"

#include <string>

namespace game {
namespace {

engine::Ref<GoldPanel>& Shown() {
  static engine::PerRun<engine::Ref<GoldPanel>> shown;
  return shown.get();
}

}  // namespace

void GoldPanel::DeclareFields(engine::Fields& f) {
  f.AddEnum("en_CurrencyType", &GoldPanel::en_CurrencyType,
            {{"Large", CurrencyType::Large}, {"Common", CurrencyType::Common}})
      .Add("image", &GoldPanel::image);
}

GoldPanel* GoldPanel::Instance() { return Shown().get(); }

void GoldPanel::Awake() {
  if (engine::Transform* label = transform()->FindDeep("lb_goldcount")) {
    lb_goldcount = label->gameObject()->GetComponent<engine::Text>();
  }
}

void GoldPanel::Start() {
  Shown() = this;
  transform()->SetAsLastSibling();
  // The zero delay asks for the first refresh without waiting out an interval.
  InvokeRepeating("Refresh", [this] { Refresh(); }, 0, 0.1f);
}

void GoldPanel::OnDestroy() {
  // A panel started later may already hold the slot, so only the current holder clears it.
  if (Shown().get() == this) Shown() = nullptr;
}

void GoldPanel::Refresh() {
  // Without the label child the timer keeps running but writes nothing.
  if (!lb_goldcount) return;
  lb_goldcount->SetText(en_CurrencyType == CurrencyType::Common ? std::to_string(GameArchives::GoldCount())
                                                                : CurrencyBallance::DisplayText());
}

}  // namespace game
