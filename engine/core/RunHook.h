#pragma once

#include "engine/core/Application.h"

#include <functional>
#include <memory>

namespace engine {

/// A module's per-frame work hooked into the running Application once, and again into each
/// Application started later (tests start many). When the Application it was hooked into ends,
/// onEnd runs: the module forgets what belonged to that run.
class RunHook {
 public:
  /// Hooks run into phase unless it is hooked into the running Application already.
  void Ensure(FramePhase phase, std::function<void()> run, std::function<void()> onEnd) {
    if (!life_.expired() || !Application::Running()) return;
    auto life = std::make_shared<Life>(std::move(onEnd));
    life_ = life;
    Application::Current().AddHook(phase, [life, run = std::move(run)] { run(); });
  }

 private:
  // Owned by the hook, so it dies with the Application's hooks.
  struct Life {
    explicit Life(std::function<void()> end) : onEnd(std::move(end)) {}
    ~Life() {
      if (onEnd) onEnd();
    }
    std::function<void()> onEnd;
  };
  std::weak_ptr<Life> life_;
};

}  // namespace engine
