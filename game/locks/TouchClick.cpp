#include "game/locks/TouchClick.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Physics.h"

namespace game {

void TouchClick::DeclareFields(engine::Fields& f) {
  f.Add("b_RelieveTouch", &TouchClick::b_RelieveTouch);
  f.Add("t_TouchChunkn", &TouchClick::t_TouchChunkn);
}

void TouchClick::Update() {
  if (b_RelieveTouch) return;
  if (engine::Input::GetMouseButtonDown(0) && !b_IsTouch) b_IsTouch = PointerHitsTarget();
  // After a valid tap the press flag stays set, so every later release on the target counts,
  // wherever its press began, until one ends off the target.
  if (engine::Input::GetMouseButtonUp(0) && b_IsTouch) {
    b_IsTouch = PointerHitsTarget();
    if (b_IsTouch) ED_OnTouchValid.Raise();
  }
}

bool TouchClick::PointerHitsTarget() const {
  engine::Camera* camera = engine::Camera::main();
  engine::Transform* target = t_TouchChunkn.get();
  if (camera == nullptr || target == nullptr) return false;
  engine::RaycastHit hit;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
  return engine::Physics::Raycast(ray, hit, kRayLength) && hit.transform == target;
}

}  // namespace game
