#pragma once

#include "game/scene/LiteFSM.h"

#include "engine/core/Component.h"

namespace game {

/// Base of every scene's controller: it makes the process-wide services and the player archive
/// exist before the scene's own code runs, and ticks the scene's mode machine every frame.
/// Controllers override the lifecycle calls and call these first.
class SceneBase : public engine::Component {
 public:
  void Awake() override;
  void Start() override {}
  void Update() override;
  void OnDestroy() override {}

  /// Adds a mode backed by a new object holding a Mode component (a SceneModeProxy).
  template <class Mode, class Controller>
  Mode* AddSceneModeProxy();
  /// Requests the mode named after Mode.
  template <class Mode>
  void SwitchSceneMode() {
    mSceneModeFSM.SetNextState(Mode::kModeName);
  }

  Kiv::LiteFSM mSceneModeFSM;
};

}  // namespace game

#include "engine/core/GameObject.h"

namespace game {

template <class Mode, class Controller>
Mode* SceneBase::AddSceneModeProxy() {
  engine::GameObject* holder = engine::GameObject::Create(Mode::kModeName);
  Mode* mode = holder->AddComponent<Mode>();
  mode->Main = static_cast<Controller*>(this);
  mSceneModeFSM.Add(
      Mode::kModeName, [mode](Kiv::LiteFSMState& s) { mode->OnModeEnter(s); },
      [mode](Kiv::LiteFSMState& s) { mode->OnModeUpdate(s); }, [mode](Kiv::LiteFSMState& s) { mode->OnModeExit(s); });
  mode->Initialize();
  return mode;
}

}  // namespace game
