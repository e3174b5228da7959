/*
 * Ties the component class MapControl to the string under which the engine's type registry finds
 * it.
 */
#include "game/scene/MapTypes.h"

#include "game/scene/MapControl.h"

#include "engine/core/ComponentTypes.h"

namespace game {

void RegisterMapTypes() { engine::ComponentTypes::Register<MapControl>("MapControl"); }

}  // namespace game
