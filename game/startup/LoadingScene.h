#pragma once

#include "engine/core/Component.h"
#include "engine/core/PerRun.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>

namespace game {

/// The overlay of every scene switch: it covers the screen, a blank scene frees memory, the
/// target scene loads, and it uncovers the screen again. Subclasses animate the cover.
class LoadingScene : public engine::Component {
 public:
  using Callback = std::function<void()>;

  /// Switches to nextSceneName through the overlay scene loadingSceneName; ignored while a
  /// switch is in progress.
  static void GotoScene(const std::string& nextSceneName, const std::string& loadingSceneName);

  /// True while a switch is in progress.
  static bool Loading() { return *s_Loading; }
  /// The target of the switch in progress.
  static const std::string& NextScene() { return *s_NextScene; }

  void Awake() override;

  /// Prepares the cover (hidden).
  virtual void Init() = 0;
  /// Covers the screen, then calls callback.
  virtual void Enter(Callback callback) = 0;
  /// Uncovers the screen, then calls callback.
  virtual void Exit(Callback callback) = 0;

 private:
  engine::Routine LoadNextScene();

  static inline engine::PerRun<bool> s_Loading{false};
  static inline engine::PerRun<std::string> s_NextScene{""};
};

}  // namespace game
