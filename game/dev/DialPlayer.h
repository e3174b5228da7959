#pragma once

#include "game/dev/LockPlayer.h"
#include "game/dev/StillPoint.h"

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace game {

class LockDial;

/// Turns a dial lock: presses on the dial, circles the finger around the knob's centre a few
/// degrees a frame toward the target it may read, and lets go once the knob is well inside the
/// pass range.
class DialPlayer : public LockPlayer {
 public:
  /// Degrees the finger circles per frame: above the widget's dead band, below its cap.
  static constexpr float kStepDegrees = 6.0f;
  /// Let go within this share of the pass range.
  static constexpr float kReleaseShare = 0.4f;
  /// Frames the dial must stand still before the press.
  static constexpr int kStillFrames = 10;
  /// Finger steps without a turn of the knob after which the press is taken as missed.
  static constexpr int kUnansweredSteps = 8;

  bool Play(PlayerHands& hands) override;
  const char* Kind() const override { return "dial"; }

 private:
  static LockDial* FindActive();
  bool Press(PlayerHands& hands, LockDial& dial);
  void Turn(PlayerHands& hands, LockDial& dial);
  engine::Vector2 FingerAt(float degrees) const;

  engine::Ref<LockDial> dial_;
  engine::Vector2 centre_;
  float radius_ = 0;
  float fingerAngle_ = 0;
  float lastStep_ = 0;
  float lastKnob_ = 0;
  /// How the knob answers the finger: -1 when it turns against it (learnt on the first step).
  float knobPerFinger_ = -1;
  bool learnt_ = false;
  StillPoint still_{kStillFrames};
  int unanswered_ = 0;
};

}  // namespace game
