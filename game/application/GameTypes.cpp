/*
 * Ties the names that content uses to the component classes behind them, the platform's types
 * first, so it has to run before content that names them is loaded.
 */
#include "game/application/GameTypes.h"

#include "game/application/BtnToGameScene.h"
#include "game/application/GameApplication.h"
#include "game/platform/PlatformTypes.h"
#include "game/scene/SceneBase.h"
#include "game/startup/LoadingBlankScene.h"
#include "game/startup/LoadingSceneFade.h"

#include "engine/core/ComponentTypes.h"

namespace game {

void RegisterStartupTypes() {
  RegisterPlatformTypes();
  // GameApplication::UseNativeBridge changes what this name stands for.
  engine::ComponentTypes::Register<GameApplication>("GameApplication");
  engine::ComponentTypes::Register<LoadingSceneFade>("LoadingSceneFade");
  engine::ComponentTypes::Register<LoadingBlankScene>("LoadingBlankScene");
  engine::ComponentTypes::Register<BtnToGameScene>("BtnToGameScene");
  engine::ComponentTypes::Register<SceneBase>("SceneBase");
}

}  // namespace game
