/*
 * Tilts a part about two axes by dragging, starting from a random tilt kept away from the target.
 * InitRotation stores the target and range that later steps rely on. After that Update follows the
 * pointer: a press on the part opens a drag, enough travel makes a step through TiltStep, and the
 * release reports the final tilt. v3_StartAngle holds the tilt throughout, and ApplyTilt copies it
 * to the transform.
 */
#include "game/locks/TouchWireRotate.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Physics.h"

#include <cmath>

namespace game {

void TouchWireRotate::DeclareFields(engine::Fields& f) {
  f.Add("b_RelieveTouch", &TouchWireRotate::b_RelieveTouch);
  f.Add("f_DragDistance", &TouchWireRotate::f_DragDistance);
  f.Add("f_ChangeDistance", &TouchWireRotate::f_ChangeDistance);
  f.Add("i_MaxSoundTimes", &TouchWireRotate::i_MaxSoundTimes);
}

engine::Vector3 TouchWireRotate::InitRotation(float angleX, float angleY, float range,
                                              const std::shared_ptr<const MapTemplate>& temp) {
  f_UnlockAngleX = angleX;
  f_UnlockAngleY = angleY;
  f_Range = range;
  // Without a map template the distance is 0, nothing counts as too close, and the first draw
  // stands.
  const float minDistance = 1.5f * (temp ? temp->PassRange : 0.0f);
  engine::Vector3 start = DrawStart();
  for (int draws = 1; TooCloseToTarget(start, minDistance); ++draws) {
    if (draws == kMaxStartDraws) {
      // When 1.5 pass ranges exceed the range, a target near the centre leaves no start far
      // enough; the corner farthest from the target is the best start there is.
      start = FarthestStart();
      // Even the corner can be too close: with target (0, 0), range 10 and distance 15 it is only
      // 10 away per axis, yet it is still used.
      if (TooCloseToTarget(start, minDistance)) {
        engine::Log::Warning("TouchWireRotate: no start tilt lies {} degrees from the target ({}, {}); starting at ({}, {})",
                             minDistance, angleX, angleY, start.x, start.y);
      }
      break;
    }
    start = DrawStart();
  }
  v3_StartAngle = start;
  ApplyTilt();
  return v3_StartAngle;
}

bool TouchWireRotate::TooCloseToTarget(const engine::Vector3& tilt, float minDistance) const {
  // Both axes must be near: at distance 15 from target (0, 0), a tilt of (3, 14) is rejected but
  // (3, 20) passes.
  return std::fabs(tilt.x - f_UnlockAngleX) < minDistance && std::fabs(tilt.y - f_UnlockAngleY) < minDistance;
}

engine::Vector3 TouchWireRotate::DrawStart() const {
  const float x = engine::Random::Range(-f_Range, f_Range);
  const float y = engine::Random::Range(-f_Range, f_Range);
  return {x, y, 0.0f};
}

engine::Vector3 TouchWireRotate::FarthestStart() const {
  // Each axis takes the limit opposite the target's sign: target (4, -2) with range 10 gives (-10,
  // 10).
  return {f_UnlockAngleX >= 0.0f ? -f_Range : f_Range, f_UnlockAngleY >= 0.0f ? -f_Range : f_Range, 0.0f};
}

void TouchWireRotate::Update() {
  if (b_RelieveTouch) return;
  if (engine::Input::GetMouseButtonDown(0) && !b_IsTouch) OnPointerDown();
  if (b_IsTouch && engine::Input::GetMouseButton(0)) OnPointerHeld();
  if (engine::Input::GetMouseButtonUp(0) && b_IsTouch) {
    b_IsTouch = false;
    ED_OnRotateEnd.Raise(v3_StartAngle);
  }
}

void TouchWireRotate::OnPointerDown() {
  v3_lastaddpos = engine::Input::mousePosition();
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(camera->ScreenPointToRay(v3_lastaddpos), hit) && hit.gameObject == gameObject()) {
    b_IsTouch = true;
  }
}

void TouchWireRotate::OnPointerHeld() {
  const engine::Vector3 pointer = engine::Input::mousePosition();
  const float travel = std::hypot(pointer.x - v3_lastaddpos.x, pointer.y - v3_lastaddpos.y);
  // ED_OnRotate is raised inside TiltStep, so its listeners get the new tilt before ApplyTilt
  // writes it to the transform.
  if (travel >= f_DragDistance) TiltStep(pointer);
  ApplyTilt();
}

void TouchWireRotate::TiltStep(const engine::Vector3& pointer) {
  // One fixed step per axis whatever the travel: only the direction of the move counts.
  const float dy = v3_lastaddpos.y - pointer.y;
  const float dx = v3_lastaddpos.x - pointer.x;
  v3_lastaddpos = pointer;
  // The zero tests keep an axis the pointer did not move along still. With a step of 1, moving 30
  // pixels right and 1 up turns (0, 0) into (1, -1).
  if (dy != 0.0f) v3_StartAngle.x -= f_ChangeDistance * engine::Mathf::Sign(dy);
  if (dx != 0.0f) v3_StartAngle.y += f_ChangeDistance * engine::Mathf::Sign(dx);
  v3_StartAngle.x = engine::Mathf::Clamp(v3_StartAngle.x, -f_Range, f_Range);
  v3_StartAngle.y = engine::Mathf::Clamp(v3_StartAngle.y, -f_Range, f_Range);
  // With both axes on a limit the tilt raises no step and the sound count stands still.
  if (AtLimit(v3_StartAngle.x) && AtLimit(v3_StartAngle.y)) return;
  i_soundTimes += 1;
  // With a maximum of 20, steps 1 to 20 are silent and the 21st sounds and restarts the count.
  const bool sound = i_soundTimes > i_MaxSoundTimes;
  if (sound) i_soundTimes = 0;
  ED_OnRotate.Raise(v3_StartAngle, sound);
}

// Exact comparison works because the clamp in TiltStep sets an overshooting angle to the limit
// itself.
bool TouchWireRotate::AtLimit(float angle) const { return std::fabs(angle) == f_Range; }

void TouchWireRotate::ApplyTilt() { transform()->SetLocalRotation(engine::Quaternion::Euler(v3_StartAngle)); }

}  // namespace game
