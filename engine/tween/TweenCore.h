#pragma once

#include "engine/core/ObjectId.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

#include <cstdint>
#include <functional>

namespace engine {

/// How a tween with several loops runs each loop after the first.
enum class LoopType {
  Restart,      ///< Every loop runs from the start value to the end value.
  Yoyo,         ///< Odd loops run backwards, from the end value to the start value.
  Incremental,  ///< Every loop continues from where the last one ended by the same change.
};

/// The state of one running tween, shared by its handles and the runner. Subclasses say what a
/// progress means (a value between two ends, a point along a path); this class keeps the clock:
/// delay, loops, callbacks, pausing, completing and killing.
class TweenCore {
 public:
  virtual ~TweenCore() = default;

  /// Moves the tween on by dt seconds (scaled or unscaled, as the tween asked), calling its
  /// callbacks; a callback may kill, restart or complete the tween, which this notices.
  void Advance(float dt);
  /// Jumps to the end of the last loop (of the current one, for endless loops); calls OnComplete
  /// when withCallback; the tween is then dead.
  void Complete(bool withCallback);
  /// Stops the tween where it is, without callbacks.
  void Kill() {
    killed_ = true;
    ++generation_;
  }
  /// Back to the start (before the delay), playing.
  void Restart();

  /// Runs from the end value back to the current one, for tweens between two values.
  virtual void SwapEnds() {}

  /// True once killed or completed.
  bool killed() const { return killed_; }
  /// True when an object the tween is bound to is gone or being destroyed.
  bool BoundObjectGone() const;
  /// True when Kill(id) should reach this tween: its identity or its target is id.
  bool Matches(const TweenId& id) const;
  /// Seconds played, delay excluded, loops included.
  float Elapsed() const { return static_cast<float>(completedLoops_) * duration_ + position_; }

  float duration_ = 0.0f;
  float delay_ = 0.0f;
  Ease ease_ = Ease::OutQuad;
  int loops_ = 1;  ///< -1: forever.
  LoopType loopType_ = LoopType::Restart;
  bool unscaled_ = false;
  bool playing_ = true;
  ObjectId target_;  ///< The object moved: identity for Kill and lifetime.
  ObjectId link_;    ///< Another object whose destruction stops the tween.
  TweenId id_;
  std::int64_t createdFrame_ = -1;  ///< The frame of creation, which does not advance it.
  std::function<void()> onStart_, onUpdate_, onStepComplete_, onComplete_;
  std::function<void(int)> onWaypointChange_;

 protected:
  /// Takes the start values, when the delay has passed (or at once when completing early).
  virtual void Begin() {}
  /// Shows the eased progress e of loop number loop (0 first).
  virtual void ApplyProgress(float e, int loop) = 0;

 private:
  void ApplyLoopPosition(float fraction, int loop);
  void EnsureBegun();
  /// Calls a callback; false when it killed, completed or restarted this tween.
  bool Call(const std::function<void()>& callback);

  float delayElapsed_ = 0.0f;
  float position_ = 0.0f;  ///< Seconds into the current loop.
  int completedLoops_ = 0;
  bool begun_ = false;      ///< Start values taken and OnStart called (once per tween).
  bool delayDone_ = false;  ///< The delay of the current run has passed.
  bool killed_ = false;
  unsigned generation_ = 0;  ///< Changes on kill, restart and complete.
};

}  // namespace engine
