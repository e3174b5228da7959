/*
 * Registers six component classes, each under a string equal to its class name. The class is
 * passed as a template argument, so a class added here needs both its header and its own line.
 */
#include "game/ui/UiFrameworkTypes.h"

#include "game/ui/CurrencyBallance.h"
#include "game/ui/GoldFlyPanel.h"
#include "game/ui/GoldPanel.h"
#include "game/ui/ParticleSystemTarget.h"
#include "game/ui/PopupTipsPanel.h"
#include "game/ui/UIAnimationEvent.h"

#include "engine/core/ComponentTypes.h"

namespace game {

void RegisterUiFrameworkTypes() {
  engine::ComponentTypes::Register<PopupTipsPanel>("PopupTipsPanel");
  engine::ComponentTypes::Register<GoldFlyPanel>("GoldFlyPanel");
  engine::ComponentTypes::Register<ParticleSystemTarget>("ParticleSystemTarget");
  engine::ComponentTypes::Register<CurrencyBallance>("CurrencyBallance");
  engine::ComponentTypes::Register<GoldPanel>("GoldPanel");
  engine::ComponentTypes::Register<UIAnimationEvent>("UIAnimationEvent");
}

}  // namespace game
