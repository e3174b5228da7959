/*
 * Ties the camera, game and exhibition components to the text names under which the engine's
 * component registry knows them.
 */
#include "game/scene/FlowTypes.h"

#include "game/scene/CameraControl.h"
#include "game/scene/ExhibitionScene.h"
#include "game/scene/GameScene.h"

#include "engine/core/ComponentTypes.h"

namespace game {

void RegisterFlowTypes() {
  engine::ComponentTypes::Register<CameraControl>("CameraControl");
  engine::ComponentTypes::Register<GameScene>("GameScene");
  engine::ComponentTypes::Register<ExhibitionScene>("ExhibitionScene");
}

}  // namespace game
