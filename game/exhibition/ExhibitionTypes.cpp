#include "game/exhibition/ExhibitionTypes.h"

#include "engine/core/ComponentTypes.h"
#include "game/exhibition/Character.h"
#include "game/exhibition/CharacterControl.h"

namespace game {

void RegisterExhibitionTypes() {
  engine::ComponentTypes::Register<Character>("Character");
  engine::ComponentTypes::Register<CharacterControl>("CharacterControl");
}

}  // namespace game
