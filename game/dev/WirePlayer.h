#pragma once

#include "game/dev/LockPlayer.h"
#include "game/dev/StillPoint.h"

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace game {

class LockWire;

/// Tilts a wire lock into its window: presses on the tilting part and moves the finger a few
/// pixels a frame, up or down while the tilt about x is off the target it may read and sideways
/// while the tilt about y is, and lets go once both sit on the target. A long stroke lifts and
/// presses again on the part, so that the finger stays near it.
class WirePlayer : public LockPlayer {
 public:
  /// Pixels the finger moves per frame on each axis it turns, at least the widget's step travel.
  static constexpr float kStepPixels = 3.0f;
  /// Finger travel from the press after which the finger lifts and presses again.
  static constexpr float kStrokePixels = 150.0f;
  /// Frames the part must stand still before the press.
  static constexpr int kStillFrames = 10;
  /// Frames a press may go without the part taking it before the finger lifts and tries again.
  static constexpr int kUnansweredFrames = 4;

  bool Play(PlayerHands& hands) override;
  const char* Kind() const override { return "wire"; }

 private:
  static LockWire* FindActive();
  void Press(PlayerHands& hands, LockWire& lock);
  void Tilt(PlayerHands& hands, const LockWire& lock);
  void Lift(PlayerHands& hands);

  engine::Ref<LockWire> lock_;
  bool pressed_ = false;
  StillPoint still_{kStillFrames};
  engine::Vector2 pressedAt_;
  engine::Vector2 finger_;
  int unanswered_ = 0;
};

}  // namespace game
