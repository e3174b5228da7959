/*
 * Turns a knob by dragging around its centre. Touch-down records the knob's screen centre and the
 * pointer's angle around it, and starts a drag if the ray hits this object. Held frames compare
 * the new angle with the last one and may turn the knob, and release reports the final angle.
 * InitRotation places the knob beforehand, and Update does nothing while b_RelieveTouch is set.
 */
#include "game/locks/TouchBoxRotate.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Physics.h"

#include <cmath>

namespace game {
namespace {

constexpr float kRadToDeg = 57.29578f;

}  // namespace

void TouchBoxRotate::DeclareFields(engine::Fields& f) {
  f.Add("b_RelieveTouch", &TouchBoxRotate::b_RelieveTouch);
  f.Add("rotationbutton", &TouchBoxRotate::rotationbutton);
  f.Add("i_MaxSoundTimes", &TouchBoxRotate::i_MaxSoundTimes);
}

float TouchBoxRotate::ResetAngle(float angle) {
  if (angle < 0.0f) return angle + 360.0f;
  if (angle == 360.0f) return 0.0f;
  if (angle > 360.0f) return angle - 360.0f;
  return angle;
}

float TouchBoxRotate::InitRotation(float angle, const std::shared_ptr<const MapTemplate>& temp) {
  f_UnlockAngle = angle;
  // With PassRange 10 the start must be 30 degrees away. The first candidate is 0, so a target of
  // 90 starts at 0 without a draw, while a target of 20 draws until 50 or more comes up. Without a
  // template the distance is 0 and the start stays 0.
  const float minDistance = 3.0f * (temp ? temp->PassRange : 0.0f);
  float candidate = 0.0f;
  for (int draws = 0; std::fabs(candidate - angle) < minDistance; ++draws) {
    if (draws == kMaxStartDraws) {
      // A wide pass range can leave no angle far enough from the target (beyond 60 degrees a
      // target of 180 has none); the farthest whole angle is the best start there is.
      candidate = angle >= 180.0f ? 0.0f : 359.0f;
      if (std::fabs(candidate - angle) < minDistance) {
        engine::Log::Warning("TouchBoxRotate: no start angle lies {} degrees from the target {}; starting at {}",
                             minDistance, angle, candidate);
      }
      break;
    }
    candidate = static_cast<float>(engine::Random::Range(0, 360));
  }
  if (engine::GameObject* knob = rotationbutton.get()) {
    knob->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, candidate));
  }
  return candidate;
}

void TouchBoxRotate::Update() {
  if (b_RelieveTouch) return;
  if (engine::Input::GetMouseButtonDown(0)) OnPointerDown();
  if (b_IsTouch && engine::Input::GetMouseButton(0)) OnPointerHeld();
  if (engine::Input::GetMouseButtonUp(0)) {
    if (b_IsTouch) ED_OnRotateEnd.Raise(KnobAngle());
    b_IsTouch = false;
  }
}

void TouchBoxRotate::OnPointerDown() {
  engine::Camera* camera = engine::Camera::main();
  engine::GameObject* knob = rotationbutton.get();
  if (camera == nullptr || knob == nullptr) return;
  const engine::Vector3 centre = camera->WorldToScreenPoint(knob->transform()->position());
  v3_buttonpos = engine::Vector2{centre.x, centre.y};
  // PointerAngle measures around v3_buttonpos, so the centre has to be stored first.
  lastangle = PointerAngle();
  v3_lastpos = engine::Input::mousePosition();
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(camera->ScreenPointToRay(v3_lastpos), hit) && hit.gameObject == gameObject()) {
    b_IsTouch = true;
    ED_OnRotateStart.Raise();
  }
}

void TouchBoxRotate::OnPointerHeld() {
  engine::GameObject* knob = rotationbutton.get();
  if (knob == nullptr) return;
  const float x = PointerAngle();
  // Both angles are normalised and the difference is not unwrapped: crossing the 0/360 line
  // gives a raw difference near +-360, which the cap turns into a full step of its sign.
  const float diff = x - lastangle;
  // lastangle is left as it is, so slow moves add up: two moves of 2 degrees make 4 and turn the
  // knob.
  if (std::fabs(diff) < kDeadBand) return;
  const float step = std::fabs(diff) < kMaxStep ? diff : std::copysign(kMaxStep, diff);
  knob->transform()->Rotate(engine::Vector3::back(), step);
  i_soundTimes += 1;
  const bool sound = i_soundTimes >= i_MaxSoundTimes;
  if (sound) i_soundTimes = 0;
  ED_OnRotate.Raise(KnobAngle(), sound);
  // Takes the full pointer angle even after a capped step: a 25 degree move turns the knob by 10
  // and the other 15 are dropped, not caught up later.
  lastangle = x;
  v3_lastpos = engine::Input::mousePosition();
}

float TouchBoxRotate::PointerAngle() const {
  const engine::Vector3 pointer = engine::Input::mousePosition();
  // atan2 gives -180 to 180 degrees, so one correction is enough: -90 becomes 270.
  return ResetAngle(std::atan2(pointer.y - v3_buttonpos.y, pointer.x - v3_buttonpos.x) * kRadToDeg);
}

float TouchBoxRotate::KnobAngle() const {
  engine::GameObject* knob = rotationbutton.get();
  return knob ? ResetAngle(knob->transform()->localEulerAngles().z) : 0.0f;
}

}  // namespace game
