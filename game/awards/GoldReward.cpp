#include "game/awards/GoldReward.h"

#include "game/save/CurrencyController.h"
#include "game/ui/GoldFlyPanel.h"
#include "game/ui/PanelManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace game {

int GoldReward::Pay(const LargeNumber& amount, const engine::Transform* from) {
  // The gold is credited before the coins are made, so that a missing coin template or canvas
  // never costs the player the reward.
  const int coins = CurrencyController::CreditBalance(amount);
  const engine::Vector3 start = from != nullptr ? from->position() : engine::Vector3::zero();
  engine::GameObject* canvas = engine::GameObject::Find(CanvasName);
  if (canvas == nullptr) {
    engine::Log::Warning("No {} for the flying gold of a reward", CanvasName);
    return coins;
  }
  PanelManager::Instance()->Create<GoldFlyPanel>(
      GoldFlyPanel::TemplatePath, canvas->transform(),
      [start, coins](GoldFlyPanel* panel) {
        panel->StartPoint = start;
        panel->GoldCount = coins;
      },
      PanelManager::OpenType::None, 0.3f, engine::Ease::InOutSine);
  return coins;
}

}  // namespace game
