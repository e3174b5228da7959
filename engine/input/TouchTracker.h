#pragma once

#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"

#include <cstdint>
#include <vector>

namespace engine {

/// The touches of the current frame, built from finger events. Each source finger becomes a
/// Touch with the lowest free finger number. A touch's phase changes at most once per frame:
/// events that would change it a second time (a lift in the frame the finger came down) wait
/// for the next frame, so code polling for Began and code polling for Ended both see a short
/// tap. With multi-touch off, fingers that come down while a touch is tracked are ignored until
/// they lift.
class TouchTracker {
 public:
  /// Starts a frame at time now (seconds): drops touches that ended, makes the rest Stationary,
  /// then applies the events held over from the previous frame.
  void BeginFrame(double now);
  /// Applies a finger event (TouchDown, TouchMove, TouchUp or TouchCancel).
  void Apply(const InputEvent& event);
  /// Cancels every touch and forgets held-over events (focus lost).
  void CancelAll();
  /// Forgets everything.
  void Reset();

  /// The touches of this frame, in the order they came down.
  const std::vector<Touch>& touches() const { return touches_; }
  /// True while a touch of this source finger is down (not ended).
  bool IsDown(std::int64_t finger) const;
  /// True while a touch of a finger other than except is down.
  bool AnyDownExcept(std::int64_t except) const;
  /// True while some events wait for a later frame.
  bool HoldsEventsOver() const { return !heldOver_.empty(); }

  /// Whether more than one touch is tracked.
  bool multiTouch() const { return multiTouch_; }
  /// Turns multi-touch on or off; turning it off keeps only the oldest touch.
  void SetMultiTouch(bool enabled);

 private:
  struct Slot {
    std::int64_t finger;
    Vector2 frameStart;   ///< Position when the frame began.
    bool changed = false; ///< The phase changed this frame (Began, Ended or Canceled).
  };

  void Down(const InputEvent& event);
  void Move(const InputEvent& event);
  void Lift(const InputEvent& event, TouchPhase phase);
  int IndexOf(std::int64_t finger) const;
  bool HasHeldOver(std::int64_t finger) const;
  bool IsIgnored(std::int64_t finger) const;
  int FreeFingerId() const;
  int TapCountAt(Vector2 position) const;
  void MoveTo(int index, Vector2 position);

  std::vector<Touch> touches_;
  std::vector<Slot> slots_;            ///< Parallel to touches_.
  std::vector<InputEvent> heldOver_;   ///< Events for the next frame, in order.
  std::vector<std::int64_t> ignored_;  ///< Fingers left out while multi-touch is off.
  double now_ = 0;
  double lastTapTime_ = -1e9;
  Vector2 lastTapPosition_;
  int lastTapCount_ = 0;
  bool multiTouch_ = true;
};

}  // namespace engine
