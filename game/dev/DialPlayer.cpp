#include "game/dev/DialPlayer.h"

#include "game/dev/PlayerHands.h"
#include "game/locks/LockDial.h"
#include "game/ui/Singleton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace game {

namespace {

constexpr float kDegToRad = 0.01745329f;
/// Distances from the knob's centre, in pixels, tried for the press.
constexpr float kRadii[] = {80.0f, 50.0f, 25.0f};
/// The finger starts left of the centre, as far as can be from where its angle wraps.
constexpr float kStartAngle = 180.0f;

/// The signed turn from a to b, in (-180, 180].
float Towards(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

}  // namespace

float DialPlayer::PlanStep(float remaining) {
  const float way = std::fabs(remaining);
  if (way > kStepDegrees) return std::copysign(kStepDegrees, remaining);
  if (way >= kMinStepDegrees) return remaining;
  return std::copysign(kMinStepDegrees, -remaining);
}

bool DialPlayer::OpensAt(float knob, float target, float passRange, float share) {
  // The dial's own measure: the plain difference, or that difference plus one turn.
  const float d = target - knob;
  const float range = passRange * share;
  return std::fabs(d) < range || std::fabs(d + 360.0f) < range;
}

LockDial* DialPlayer::FindActive() {
  for (LockDial* dial : FindLoadedComponents<LockDial>()) {
    const TouchBoxRotate* widget = dial->sTouchBoxRotate.get();
    if (widget != nullptr && !widget->b_RelieveTouch && !dial->b_Unlocked) return dial;
  }
  return nullptr;
}

bool DialPlayer::Play(PlayerHands& hands) {
  if (dial_ && (dial_->b_Unlocked || !dial_->sTouchBoxRotate || dial_->sTouchBoxRotate->b_RelieveTouch)) {
    Lift(hands);
    return true;
  }
  if (!dial_) {
    LockDial* dial = FindActive();
    return dial != nullptr && Press(hands, *dial);
  }
  Turn(hands, *dial_);
  return true;
}

bool DialPlayer::Press(PlayerHands& hands, LockDial& dial) {
  engine::GameObject* knob = dial.sTouchBoxRotate->rotationbutton.get();
  if (knob == nullptr) return false;
  const std::optional<engine::Vector2> centre = PlayerHands::WorldPoint(knob->transform()->position());
  if (!centre) return false;
  // The safe may still be moving into place: press once the dial has stood still a while.
  centre_ = *centre;
  if (!still_.Still(centre_)) return false;
  fingerAngle_ = kStartAngle;
  for (float radius : kRadii) {
    radius_ = radius;
    if (!PlayerHands::HitsCollider(FingerAt(fingerAngle_), dial.sTouchBoxRotate->gameObject())) continue;
    hands.Down(FingerAt(fingerAngle_));
    dial_ = engine::Ref<LockDial>(&dial);
    knobBefore_ = dial.f_Angle;
    learnt_ = false;
    lastStep_ = 0;
    unanswered_ = 0;
    return true;
  }
  return false;
}

// A step of the finger reaches the knob a frame or two later; deciding the next step before the
// knob has answered the last would overshoot and swing about the target for ever.
bool DialPlayer::Answered(PlayerHands& hands, const LockDial& dial) {
  if (lastStep_ == 0) return true;
  if (dial.f_Angle == knobBefore_) {
    // The press missed the dial (it moved under the finger): lift and try again.
    if (++unanswered_ > kUnansweredSteps) Lift(hands);
    return false;
  }
  if (!learnt_) {
    knobPerFinger_ = (Towards(knobBefore_, dial.f_Angle) > 0) == (lastStep_ > 0) ? 1.0f : -1.0f;
    learnt_ = true;
  }
  unanswered_ = 0;
  lastStep_ = 0;
  return true;
}

void DialPlayer::Turn(PlayerHands& hands, LockDial& dial) {
  if (!Answered(hands, dial)) return;
  // While the tutorial's first stage runs, the guide asks to keep turning: the target comes after.
  const bool firstStage = dial.b_Guide && !dial.ED_GuideOneEnd.empty();
  const float passRange = dial.temp_Map ? dial.temp_Map->PassRange : 0.0f;
  if (!firstStage && OpensAt(dial.f_Angle, dial.f_UnlockAngle, passRange, kReleaseShare)) {
    Lift(hands);
    return;
  }
  const float knobStep = firstStage ? kStepDegrees : PlanStep(Towards(dial.f_Angle, dial.f_UnlockAngle));
  const float fingerStep = knobStep * knobPerFinger_;
  if (std::fabs(fingerAngle_ + fingerStep - kStartAngle) > kStrokeDegrees) {
    Lift(hands);
    return;
  }
  knobBefore_ = dial.f_Angle;
  lastStep_ = fingerStep;
  fingerAngle_ += fingerStep;
  hands.Move(FingerAt(fingerAngle_));
}

void DialPlayer::Lift(PlayerHands& hands) {
  hands.Up();
  dial_ = {};
  still_.Reset();
}

engine::Vector2 DialPlayer::FingerAt(float degrees) const {
  return {centre_.x + radius_ * std::cos(degrees * kDegToRad), centre_.y + radius_ * std::sin(degrees * kDegToRad)};
}

}  // namespace game
