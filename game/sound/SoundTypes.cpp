/*
 * Binds the two sound player classes to the names under which the engine's component registry
 * knows them.
 */
#include "game/sound/SoundTypes.h"

#include "engine/core/ComponentTypes.h"
#include "game/sound/Sound2D.h"
#include "game/sound/Sound3D.h"

namespace game {

void RegisterSoundTypes() {
  engine::ComponentTypes::Register<Sound2D>("Sound2D");
  engine::ComponentTypes::Register<Sound3D>("Sound3D");
}

}  // namespace game
