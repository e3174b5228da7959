#pragma once

#include "game/dev/LockPlayer.h"
#include "game/dev/StillPoint.h"

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace game {

class LockDial;

/// Turns a dial lock: presses on the dial, circles the finger around the knob's centre toward the
/// target it may read, one step at a time and each only once the knob has answered the last, and
/// lets go once the knob sits well inside the pass range as the dial measures it (a target just
/// below 360 and a knob just above 0 are far apart there, so it comes at the target from the near
/// side of the 0/360 line).
class DialPlayer : public LockPlayer {
 public:
  /// Most degrees the finger circles in one step: below the widget's cap, so the knob follows it.
  static constexpr float kStepDegrees = 9.0f;
  /// Fewest degrees of a step: above the widget's dead band, so the knob moves at all.
  static constexpr float kMinStepDegrees = 4.0f;
  /// Degrees a stroke may circle from its start before the finger lifts and presses again, short
  /// of where the pointer's angle wraps.
  static constexpr float kStrokeDegrees = 170.0f;
  /// Let go within this share of the pass range.
  static constexpr float kReleaseShare = 0.4f;
  /// Frames the dial must stand still before the press.
  static constexpr int kStillFrames = 10;
  /// Frames a step may go without the knob turning after which the press is taken as missed.
  static constexpr int kUnansweredSteps = 8;

  bool Play(PlayerHands& hands) override;
  const char* Kind() const override { return "dial"; }

  /// The signed degrees of the next finger step for a knob that has remaining degrees to turn:
  /// the whole way when a step can make it, the most a step may otherwise, and when the way is
  /// shorter than the fewest degrees a step turns, a step away that makes room to come back.
  static float PlanStep(float remaining);
  /// Whether letting go with the knob at knob opens a dial with this target and pass range, with
  /// the pass range narrowed to share of it.
  static bool OpensAt(float knob, float target, float passRange, float share);

 private:
  static LockDial* FindActive();
  bool Press(PlayerHands& hands, LockDial& dial);
  void Turn(PlayerHands& hands, LockDial& dial);
  bool Answered(PlayerHands& hands, const LockDial& dial);
  void Lift(PlayerHands& hands);
  engine::Vector2 FingerAt(float degrees) const;

  engine::Ref<LockDial> dial_;
  engine::Vector2 centre_;
  float radius_ = 0;
  float fingerAngle_ = 0;
  float lastStep_ = 0;
  float knobBefore_ = 0;
  /// How the knob answers the finger: -1 when it turns against it (learnt on the first step).
  float knobPerFinger_ = -1;
  bool learnt_ = false;
  StillPoint still_{kStillFrames};
  int unanswered_ = 0;
};

}  // namespace game
