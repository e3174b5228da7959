/*
 * Runs a scene switch: GotoScene records the target and adds the overlay scene, whose Awake covers
 * the screen and then starts LoadNextScene.
 */
#include "game/startup/LoadingScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace game {

void LoadingScene::GotoScene(const std::string& nextSceneName, const std::string& loadingSceneName) {
  if (*s_Loading) return;
  s_Loading = true;
  s_NextScene = nextSceneName;
  engine::SceneManager::LoadScene(loadingSceneName, engine::LoadSceneMode::Additive);
}

void LoadingScene::Awake() {
  // Both loads in LoadNextScene replace the open scenes, so the overlay must outlive them to
  // finish its routine.
  engine::Object::DontDestroyOnLoad(gameObject());
  Init();
  Enter([this] { StartRoutine(LoadNextScene()); });
}

engine::Routine LoadingScene::LoadNextScene() {
  co_await engine::SceneManager::LoadSceneAsync("LoadingBlankScene", engine::LoadSceneMode::Single);
  co_await engine::SceneManager::LoadSceneAsync(*s_NextScene, engine::LoadSceneMode::Single);
  Exit([this] {
    engine::Object::DestroyImmediate(gameObject());
    // Cleared only after uncovering, so GotoScene ignores requests until then.
    s_Loading = false;
  });
}

}  // namespace game
