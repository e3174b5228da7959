/*
 * Sets a combination lock one frame at a time. While no finger is down, Play looks for a lock and
 * its first wrong wheel and tries a press; once pressed_ is set, each call moves that finger or
 * lifts it. Press fixes the target angle that Turn steers toward, and Lift clears the press so
 * that the next call searches afresh.
 */
#include "game/dev/PasswordPlayer.h"

#include "game/dev/PlayerHands.h"
#include "game/locks/LockPassword.h"
#include "game/locks/TouchPassRotate.h"
#include "game/ui/Singleton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

/// The wheel takes input and rests: no drag, spin or snap of it is under way.
bool AtRest(const TouchPassRotate& wheel) { return !wheel.b_RelieveTouch && !wheel.b_IsTouch && !wheel.b_LerpAngle; }

}  // namespace

// Adding 10 before the second remainder keeps the difference in 0 to 9 even when it starts
// negative. From 8 to 1, -7 becomes 3 digits up; from 2 to 9, 7 becomes -3. A distance of 5 stays
// 5.
int PasswordPlayer::DigitsToTurn(const TouchPassRotate& wheel) {
  const int up = ((wheel.i_UnPassWord - wheel.i_PassWord) % 10 + 10) % 10;
  return up > 5 ? up - 10 : up;
}

LockPassword* PasswordPlayer::FindActive() {
  for (LockPassword* lock : FindLoadedComponents<LockPassword>()) {
    if (lock->b_Unlocked) continue;
    for (const PasswordData& data : lock->lis_PasswordData) {
      const TouchPassRotate* wheel = data.sTouchPassRotate.get();
      if (wheel != nullptr && wheel->isActiveAndEnabled() && !wheel->b_RelieveTouch) return lock;
    }
  }
  return nullptr;
}

TouchPassRotate* PasswordPlayer::NextWheel(const LockPassword& lock) {
  for (const PasswordData& data : lock.lis_PasswordData) {
    TouchPassRotate* wheel = data.sTouchPassRotate.get();
    if (wheel != nullptr && wheel->t_TouchButton && wheel->i_PassWord != wheel->i_UnPassWord) {
      // A wrong wheel still in motion yields none rather than a later wheel, so Play waits for it
      // and the order holds.
      return AtRest(*wheel) ? wheel : nullptr;
    }
  }
  return nullptr;
}

bool PasswordPlayer::Play(PlayerHands& hands) {
  if (pressed_) {
    const TouchPassRotate* wheel = wheel_.get();
    if (wheel == nullptr || wheel->b_RelieveTouch) {
      Lift(hands);
    } else {
      Turn(hands, *wheel);
    }
    return true;
  }
  LockPassword* lock = FindActive();
  if (lock == nullptr) return false;
  // With every wheel on its digit the lock opens by itself once they have rested there a moment.
  if (TouchPassRotate* wheel = NextWheel(*lock)) Press(hands, *wheel);
  return true;
}

void PasswordPlayer::Press(PlayerHands& hands, TouchPassRotate& wheel) {
  engine::Transform* button = wheel.t_TouchButton.get();
  const std::optional<engine::Vector2> centre = PlayerHands::PressPoint(button->position(), button->gameObject(), still_);
  if (!centre) return;
  hands.Down(*centre);
  pressed_ = true;
  wheel_ = engine::Ref<TouchPassRotate>(&wheel);
  finger_ = *centre;
  // Fixed once per press, so Turn steers toward the same angle however the wheel's digit changes
  // during the drag.
  targetAngle_ = TouchPassRotate::MagnetAngle(wheel.f_AngleZ) +
                 static_cast<float>(DigitsToTurn(wheel)) * TouchPassRotate::kDigitAngle;
  unanswered_ = 0;
}

void PasswordPlayer::Turn(PlayerHands& hands, const TouchPassRotate& wheel) {
  // Counts frames of this press in which the wheel is not touched; the fifth one gives up.
  if (!wheel.b_IsTouch && ++unanswered_ > kUnansweredFrames) {
    Lift(hands);
    return;
  }
  const float remaining = targetAngle_ - wheel.f_AngleZ;
  // Within a quarter digit the wheel's snap finishes the turn.
  if (std::fabs(remaining) < TouchPassRotate::kDigitAngle / 4) {
    Lift(hands);
    return;
  }
  // Moving the finger up turns the wheel toward higher angles.
  const float pixels = remaining * wheel.f_DragDistance / wheel.f_ChangeDistance;
  finger_.y += std::clamp(pixels, -kStepPixels, kStepPixels);
  hands.Move(finger_);
}

void PasswordPlayer::Lift(PlayerHands& hands) {
  hands.Up();
  pressed_ = false;
  wheel_ = {};
  still_.Reset();
}

}  // namespace game
