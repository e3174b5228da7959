/*
 * Logs a line and asks the engine to unload unused assets on start.
 */
#include "game/startup/LoadingBlankScene.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace game {

void LoadingBlankScene::Start() {
  engine::Log::Info("Loading Blank Scene: release resources.");
  engine::Resources::UnloadUnusedAssets();
}

}  // namespace game
