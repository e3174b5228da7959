#pragma once

#include "game/scene/LiteFSMState.h"

#include "engine/core/Component.h"

namespace game {

/// A scene mode backed by a component: it hears the mode's enter, update and exit. Concrete
/// modes name themselves: `static constexpr const char* kModeName = "HomeMode";`.
template <class T>
class SceneModeProxy : public engine::Component {
 public:
  /// Called once the mode is registered.
  virtual void Initialize() { IsRunning = false; }
  /// The mode became current.
  virtual void OnModeEnter(Kiv::LiteFSMState&) { IsRunning = true; }
  /// An update while current.
  virtual void OnModeUpdate(Kiv::LiteFSMState&) {}
  /// The mode stopped being current.
  virtual void OnModeExit(Kiv::LiteFSMState&) { IsRunning = false; }

  T* Main = nullptr;
  bool IsRunning = false;
};

}  // namespace game
