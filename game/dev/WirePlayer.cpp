#include "game/dev/WirePlayer.h"

#include "game/dev/PlayerHands.h"
#include "game/locks/LockWire.h"
#include "game/locks/TouchWireRotate.h"
#include "game/ui/Singleton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace game {

namespace {

bool TakesInput(const LockWire& lock) {
  const TouchWireRotate* widget = lock.sTouchWireRotate.get();
  return !lock.b_Unlocked && widget != nullptr && widget->isActiveAndEnabled() && !widget->b_RelieveTouch;
}

/// How far the finger moves for one axis: a step toward the target while the tilt is more than
/// half a tilt step off it, none once a step would not bring it closer.
float StepToward(float offset, const TouchWireRotate& widget) {
  if (std::fabs(offset) <= widget.f_ChangeDistance / 2) return 0.0f;
  return std::copysign(std::fmax(WirePlayer::kStepPixels, widget.f_DragDistance), offset);
}

}  // namespace

LockWire* WirePlayer::FindActive() {
  for (LockWire* lock : FindLoadedComponents<LockWire>()) {
    if (TakesInput(*lock)) return lock;
  }
  return nullptr;
}

bool WirePlayer::Play(PlayerHands& hands) {
  if (pressed_) {
    const LockWire* lock = lock_.get();
    if (lock == nullptr || !TakesInput(*lock)) {
      Lift(hands);
    } else {
      Tilt(hands, *lock);
    }
    return true;
  }
  LockWire* lock = FindActive();
  if (lock == nullptr) return false;
  Press(hands, *lock);
  return true;
}

void WirePlayer::Press(PlayerHands& hands, LockWire& lock) {
  const engine::GameObject* part = lock.sTouchWireRotate->gameObject();
  const std::optional<engine::Vector2> point = PlayerHands::PressPoint(part->transform()->position(), part, still_);
  if (!point) return;
  hands.Down(*point);
  pressed_ = true;
  lock_ = engine::Ref<LockWire>(&lock);
  pressedAt_ = *point;
  finger_ = *point;
  unanswered_ = 0;
}

void WirePlayer::Tilt(PlayerHands& hands, const LockWire& lock) {
  const TouchWireRotate& widget = *lock.sTouchWireRotate;
  if (!widget.b_IsTouch && ++unanswered_ > kUnansweredFrames) {
    Lift(hands);
    return;
  }
  const float up = StepToward(lock.f_UnlockAngleX - widget.v3_StartAngle.x, widget);
  const float left = StepToward(lock.f_UnlockAngleY - widget.v3_StartAngle.y, widget);
  // On target, letting go opens the lock; far from the press, a new stroke starts on the part.
  if ((up == 0 && left == 0) || engine::Vector2::Distance(finger_, pressedAt_) > kStrokePixels) {
    Lift(hands);
    return;
  }
  // The finger moving up raises the tilt about x; moving left raises the tilt about y.
  finger_.y += up;
  finger_.x -= left;
  hands.Move(finger_);
}

void WirePlayer::Lift(PlayerHands& hands) {
  hands.Up();
  pressed_ = false;
  lock_ = {};
  still_.Reset();
}

}  // namespace game
