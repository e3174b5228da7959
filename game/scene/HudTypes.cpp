/*
 * Binds three component classes to the string keys the component registry knows them by, so a
 * changed string breaks the content that uses it.
 */
#include "game/scene/HudTypes.h"

#include "game/scene/GamePanel.h"
#include "game/scene/StarControl.h"
#include "game/scene/StarSliderControl.h"

#include "engine/core/ComponentTypes.h"

namespace game {

void RegisterHudTypes() {
  engine::ComponentTypes::Register<GamePanel>("GamePanel");
  engine::ComponentTypes::Register<StarSliderControl>("StarSliderControl");
  engine::ComponentTypes::Register<StarControl>("StarControl");
}

}  // namespace game
