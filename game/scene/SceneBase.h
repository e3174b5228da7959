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
#include "engine/core/Ref.h"

namespace game {

template <class Mode, class Controller>
Mode* SceneBase::AddSceneModeProxy() {
  engine::GameObject* holder = engine::GameObject::Create(Mode::kModeName);
  Mode* mode = holder->AddComponent<Mode>();
  mode->Main = static_cast<Controller*>(this);
  // The mode's object may go before the machine does; a gone mode hears nothing.
  const engine::Ref<Mode> ref(mode);
  mSceneModeFSM.Add(
      Mode::kModeName,
      [ref](Kiv::LiteFSMState& s) {
        if (ref) ref->OnModeEnter(s);
      },
      [ref](Kiv::LiteFSMState& s) {
        if (ref) ref->OnModeUpdate(s);
      },
      [ref](Kiv::LiteFSMState& s) {
        if (ref) ref->OnModeExit(s);
      });
  mode->Initialize();
  return mode;
}

}  // namespace game
