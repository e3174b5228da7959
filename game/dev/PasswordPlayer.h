#pragma once

#include "game/dev/LockPlayer.h"
#include "game/dev/StillPoint.h"

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace game {

class LockPassword;
class TouchPassRotate;

/// Sets a combination lock: takes the first wheel off its digit, presses on it, drags it up or
/// down the shorter way round to the digit it may read, slowly enough not to flick it, and lets
/// go near that digit so that the wheel snaps onto it; then the next wheel.
class PasswordPlayer : public LockPlayer {
 public:
  /// Pixels the finger moves per frame: well below the travel that flicks a wheel.
  static constexpr float kStepPixels = 6.0f;
  /// Frames a wheel must stand still before the press.
  static constexpr int kStillFrames = 10;
  /// Frames a press may go without the wheel taking it before the finger lifts and tries again.
  static constexpr int kUnansweredFrames = 4;

  bool Play(PlayerHands& hands) override;
  const char* Kind() const override { return "password"; }

  /// Digits to turn a wheel by to reach its correct digit, the shorter way round (-4 to 5).
  static int DigitsToTurn(const TouchPassRotate& wheel);

 private:
  static LockPassword* FindActive();
  static TouchPassRotate* NextWheel(const LockPassword& lock);
  void Press(PlayerHands& hands, TouchPassRotate& wheel);
  void Turn(PlayerHands& hands, const TouchPassRotate& wheel);
  void Lift(PlayerHands& hands);

  engine::Ref<TouchPassRotate> wheel_;
  bool pressed_ = false;
  StillPoint still_{kStillFrames};
  engine::Vector2 finger_;
  float targetAngle_ = 0;
  int unanswered_ = 0;
};

}  // namespace game
