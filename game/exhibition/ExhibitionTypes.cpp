/*
 * Makes the exhibition's component classes known to the engine's type registry under fixed names.
 */
#include "game/exhibition/ExhibitionTypes.h"

#include "engine/core/ComponentTypes.h"
#include "game/exhibition/CameraMove.h"
#include "game/exhibition/Character.h"
#include "game/exhibition/CharacterControl.h"
#include "game/exhibition/CollectEffectControl.h"
#include "game/exhibition/ExhibitionCameraControl.h"
#include "game/exhibition/ExhibitionCharachterControl.h"
#include "game/exhibition/NewTipsPanel.h"

namespace game {

// Each name is spelled exactly like its class, odd spellings included. The strings do not follow a
// rename of the class, so whatever looks a component up by name depends on them staying as they
// are.
void RegisterExhibitionTypes() {
  engine::ComponentTypes::Register<Character>("Character");
  engine::ComponentTypes::Register<CharacterControl>("CharacterControl");
  engine::ComponentTypes::Register<ExhibitionCameraControl>("ExhibitionCameraControl");
  engine::ComponentTypes::Register<NewTipsPanel>("NewTipsPanel");
  engine::ComponentTypes::Register<CollectEffectControl>("CollectEffectControl");
  engine::ComponentTypes::Register<CameraMove>("CameraMove");
  engine::ComponentTypes::Register<ExhibitionCharachterControl>("ExhibitionCharachterControl");
}

}  // namespace game
