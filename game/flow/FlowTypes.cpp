/*
 * Gives each flow component the name under which the component registry knows it; the name must
 * match the one scene data uses.
 */
#include "game/flow/FlowTypes.h"

#include "game/flow/CameraControl.h"
#include "game/flow/ExhibitionScene.h"
#include "game/flow/GameScene.h"

#include "engine/core/ComponentTypes.h"

namespace game {

void RegisterFlowTypes() {
  engine::ComponentTypes::Register<CameraControl>("CameraControl");
  engine::ComponentTypes::Register<GameScene>("GameScene");
  engine::ComponentTypes::Register<ExhibitionScene>("ExhibitionScene");
}

}  // namespace game
