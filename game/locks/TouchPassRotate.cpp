/*
 * Turns a digit wheel by vertical dragging, lets a flick spin on, and snaps it to a multiple of 36
 * degrees once it is slow. Update runs this each frame: b_IsTouch marks a drag, b_LerpAngle the
 * spin after a release, and Settle starts the snap. The digit comes from v3_StartAngle.z, which
 * already holds the target while the snap tween still turns the visible part.
 */
#include "game/locks/TouchPassRotate.h"

#include "game/platform/Haptics.h"
#include "game/sound/SampleSound2D.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Physics.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

namespace game {

void TouchPassRotate::DeclareFields(engine::Fields& f) {
  f.Add("b_RelieveTouch", &TouchPassRotate::b_RelieveTouch)
      .Add("t_TouchButton", &TouchPassRotate::t_TouchButton)
      .Add("g_TipsTager", &TouchPassRotate::g_TipsTager)
      .Add("f_DragDistance", &TouchPassRotate::f_DragDistance)
      .Add("f_ChangeDistance", &TouchPassRotate::f_ChangeDistance)
      .Add("f_DampSpeed", &TouchPassRotate::f_DampSpeed);
}

// Both fmod and trunc keep the angle's sign, so each direction is rounded separately. 200 leaves
// 20, over half a digit, so 5 becomes 6; -20 gives -1, which the last line wraps to 9.
int TouchPassRotate::PasswordOfAngle(float angle) {
  const float r = std::fmod(angle, kDigitAngle);
  int n = static_cast<int>(std::trunc(angle / kDigitAngle));
  if (r > kDigitAngle / 2) n += 1;
  if (r < -kDigitAngle / 2) n -= 1;
  return (n % 10 + 10) % 10;
}

// Stays in the current turn instead of normalising, so the snap takes the short way: 200 goes to
// 216, -20 to -36.
float TouchPassRotate::MagnetAngle(float angle) {
  const float r = std::fmod(angle, kDigitAngle);
  float snapped = angle - r;
  if (r > kDigitAngle / 2) snapped += kDigitAngle;
  if (r < -kDigitAngle / 2) snapped -= kDigitAngle;
  return snapped;
}

void TouchPassRotate::Start() {
  engine::Transform* button = t_TouchButton.get();
  v3_StartAngle = button ? button->localEulerAngles() : engine::Vector3::zero();
  f_AngleZ = v3_StartAngle.z;
  // The lock shows the first wheel's hint as soon as the wheels run.
  ED_OnTouchDown.Raise(0);
}

void TouchPassRotate::InitStartPassword(int password) {
  // Added to the angle Start read, so a second call turns the wheel further.
  SetWheelAngle(v3_StartAngle.z + static_cast<float>(password) * kDigitAngle);
  ChangePassword();
}

void TouchPassRotate::Update() {
  if (b_RelieveTouch) {
    if (b_IsTouch) {
      b_IsTouch = false;
      Settle();
    }
    ChangePassword();
    return;
  }
  if (engine::Input::GetMouseButtonDown(0) && !b_IsTouch) OnPointerDown();
  if (b_IsTouch && engine::Input::GetMouseButton(0)) OnPointerHeld();
  if (engine::Input::GetMouseButtonUp(0) && b_IsTouch) {
    b_IsTouch = false;
    // A slow release passes through here too and settles below in the same frame.
    b_LerpAngle = true;
  } else if (b_IsTouch) {
    // A finger on a spinning wheel holds the spin.
    ChangePassword();
    return;
  }
  if (b_LerpAngle) {
    if (std::fabs(f_speed) > kSnapSpeed) {
      Spin();
    } else {
      Settle();
    }
  }
  ChangePassword();
}

void TouchPassRotate::OnPointerDown() {
  v3_lastaddpos = engine::Input::mousePosition();
  v3_lasttouchpos = v3_lastaddpos;
  if (PointerHitsWheel()) {
    b_IsTouch = true;
    ED_OnTouchDown.Raise(i_Index);
  }
}

void TouchPassRotate::OnPointerHeld() {
  const engine::Vector3 pointer = engine::Input::mousePosition();
  const float dy = v3_lasttouchpos.y - pointer.y;
  // Overwritten on each held frame, so the last one decides the release: with a threshold of 30,
  // 40 pixels down gives 50, 40 up gives -50, and 10 gives 0.
  f_speed = std::fabs(dy) >= f_DampSpeed ? std::copysign(kFlickSpeed, dy) : 0.0f;
  v3_lasttouchpos = pointer;
  // Only vertical travel counts: a finger moving down lowers the angle.
  const float d = v3_lastaddpos.y - pointer.y;
  // Shorter travel is not lost: v3_lastaddpos stays put, so slow moves add up over frames.
  if (std::fabs(d) < f_DragDistance) return;
  v3_lastaddpos = pointer;
  SetWheelAngle(v3_StartAngle.z - d * f_ChangeDistance / f_DragDistance);
}

void TouchPassRotate::Spin() {
  // The clamp keeps a long frame from overshooting kSpinFloor. At 0.05 seconds t is 0.15, and 50
  // falls to 42.35.
  const float t = std::clamp(kSpinDecay * engine::Time::deltaTime(), 0.0f, 1.0f);
  f_speed += (kSpinFloor - f_speed) * t;
  SetWheelAngle(v3_StartAngle.z - f_speed);
}

void TouchPassRotate::Settle() {
  b_LerpAngle = false;
  // Copied first, because RotateMagnetism overwrites the angle the tween has to start from.
  const engine::Vector3 start = v3_StartAngle;
  RotateMagnetism();
  TweenToAngle(start, v3_StartAngle);
}

void TouchPassRotate::RotateMagnetism() {
  f_AngleZ = MagnetAngle(v3_StartAngle.z);
  v3_StartAngle.z = f_AngleZ;
}

void TouchPassRotate::TweenToAngle(engine::Vector3 start, engine::Vector3 end) {
  // Every wheel shares the identity, so this also cancels another wheel's snap, and with it
  // that wheel's release report.
  engine::Tweens::Kill(kSnapTweenId);
  engine::Ref<engine::Transform> button = t_TouchButton;
  engine::Ref<TouchPassRotate> self(this);
  engine::Tween::To<float>([from = start.z] { return from; },
                           [button, start](float z) {
                             if (button) button->SetLocalRotation(engine::Quaternion::Euler(start.x, start.y, z));
                           },
                           end.z, kSnapSeconds)
      .SetId(kSnapTweenId)
      .SetLink(this)
      .OnComplete([self] {
        // Update calls ChangePassword right after Settle, so i_PassWord already matches the
        // snapped angle here.
        if (self) self->OnRotateEnd();
      });
}

void TouchPassRotate::ChangePassword() {
  const int password = PasswordOfAngle(v3_StartAngle.z);
  // Runs every frame, so an unchanged digit must end here without feedback.
  if (password == i_PassWord) return;
  if (i_PassWord == i_UnPassWord) {
    Haptics::Impact(TapticImpactType::Medium);
  } else {
    Haptics::Impact(TapticImpactType::Light);
    SampleSound2D::PlayEffect("Wriggle02");
  }
  i_PassWord = password;
}

void TouchPassRotate::OnRotateEnd() { ED_OnTouchUp.Raise(i_Index, i_PassWord); }

// Keeps f_AngleZ and v3_StartAngle.z equal and turns the visible part at once, without a tween.
void TouchPassRotate::SetWheelAngle(float angle) {
  f_AngleZ = angle;
  v3_StartAngle.z = angle;
  if (engine::Transform* button = t_TouchButton.get()) {
    button->SetLocalRotation(engine::Quaternion::Euler(v3_StartAngle));
  }
}

bool TouchPassRotate::PointerHitsWheel() const {
  engine::Camera* camera = engine::Camera::main();
  engine::Transform* button = t_TouchButton.get();
  if (camera == nullptr || button == nullptr) return false;
  engine::RaycastHit hit;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
  return engine::Physics::Raycast(ray, hit) && hit.transform == button;
}

}  // namespace game
