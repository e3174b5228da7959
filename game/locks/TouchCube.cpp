/*
 * Lets the player draw a path through neighbouring cubes in one drag. InitRotation loads a layout
 * and counts the cubes to cover; a press on the start cube opens the path, held frames extend it
 * or take back its last step, and release starts the routine that judges it. lis_ActivateItemCube
 * holds the path in order, start cube first. The routine blocks touch and gives it back itself
 * only after a failed path.
 */
#include "game/locks/TouchCube.h"

#include "game/startup/GameSetting.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Physics.h"


namespace game {

void TouchCube::DeclareFields(engine::Fields& f) {
  f.Add("b_RelieveTouch", &TouchCube::b_RelieveTouch);
  f.Add("sLayoutGroup", &TouchCube::sLayoutGroup);
}

void TouchCube::InitRotation(const std::shared_ptr<const MapTemplate>&) {
  LayoutGroup* group = sLayoutGroup.get();
  if (group == nullptr) {
    engine::Log::Error("TouchCube \"{}\": sLayoutGroup is not set", gameObject()->name());
    return;
  }
  const GameSetting& settings = GameSetting::Get();
  // With an empty list the group keeps the key it already has.
  if (!settings.lis_LayoutGroupData.empty()) {
    const int count = static_cast<int>(settings.lis_LayoutGroupData.size());
    group->s_LevelKey = settings.lis_LayoutGroupData[engine::Random::Range(0, count)].Key;
  }
  group->LoadLevel();
  // Has to follow the load, since it reads the cubes the group holds by then.
  CountItemCubes();
}

void TouchCube::CountItemCubes() {
  const LayoutGroup* group = sLayoutGroup.get();
  if (group == nullptr) return;
  i_AllActivateItemCube = 0;
  for (const engine::Ref<ItemCube>& ref : group->lis_ItemCube) {
    ItemCube* cube = ref.get();
    if (cube == nullptr) continue;
    if (cube->b_IsStartCube) ItemCubeStart = cube;
    // Cubes switched off in the layout are not counted, so the path need not cover them.
    if (cube->gameObject()->activeSelf()) i_AllActivateItemCube += 1;
  }
}

void TouchCube::Update() {
  if (b_RelieveTouch) return;
  if (!b_IsTouch) TryBegin();
  // Resting on the path's last cube is not a release test either: the frame ends here.
  if (b_IsTouch && engine::Input::GetMouseButton(0) && !FollowPointer()) return;
  if (engine::Input::GetMouseButtonUp(0)) Release();
}

ItemCube* TouchCube::CubeUnderPointer() const {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return nullptr;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit, kRayLength)) {
    return nullptr;
  }
  return hit.gameObject->GetComponent<ItemCube>();
}

void TouchCube::TryBegin() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  ItemCube* start = ItemCubeStart.get();
  if (start == nullptr || CubeUnderPointer() != start) return;
  start->SetActivate();
  lis_ActivateItemCube = {start};
  b_IsTouch = true;
}

bool TouchCube::FollowPointer() {
  ItemCube* last = lis_ActivateItemCube.empty() ? nullptr : lis_ActivateItemCube.back().get();
  ItemCube* cube = CubeUnderPointer();
  if (cube == nullptr || last == nullptr) return true;
  if (cube == last) return false;
  StepOnto(*cube, *last);
  return true;
}

void TouchCube::StepOnto(ItemCube& cube, ItemCube& last) {
  const std::size_t length = lis_ActivateItemCube.size();
  // On a path A, B, C, moving back to B removes C; moving onto A changes nothing, as only the cube
  // before the last undoes a step.
  if (cube.b_Activate) {
    if (length > 1 && lis_ActivateItemCube[length - 2].get() == &cube) {
      last.SetInactive();
      lis_ActivateItemCube.pop_back();
    }
    return;
  }
  // Only the four linked cubes can extend the path, so a pointer that jumps over a cube adds
  // nothing until it reaches a neighbour of the last one.
  const bool neighbour = last.CubeDown.get() == &cube || last.CubeLeft.get() == &cube ||
                         last.CubeRight.get() == &cube || last.CubeUp.get() == &cube;
  if (!neighbour) return;
  const engine::Transform* linePos = last.Tr_LinePos.get();
  cube.SetActivate(linePos ? linePos->position() : last.transform()->position());
  lis_ActivateItemCube.emplace_back(&cube);
}

void TouchCube::Release() {
  b_IsTouch = false;
  // The path's length is compared with the count of active cubes here, before the routine clears
  // the path.
  StartRoutine(JudgeSequence(static_cast<int>(lis_ActivateItemCube.size()) == i_AllActivateItemCube));
}

engine::Routine TouchCube::JudgeSequence(bool solved) {
  b_RelieveTouch = true;
  // The map may hand touch back while the sequence runs; the path is walked as it was judged.
  const std::vector<engine::Ref<ItemCube>> path = lis_ActivateItemCube;
  // Runs from the last cube back to the start, pausing after each one.
  for (auto ref = path.rbegin(); ref != path.rend(); ++ref) {
    if (ItemCube* cube = ref->get()) solved ? cube->SetPass() : cube->SetFault();
    co_await engine::WaitForSeconds{kSequenceStep};
  }
  // Cleared before the event, so its listeners find the path empty.
  lis_ActivateItemCube.clear();
  if (solved) {
    ED_OnActivateAll.Raise();
  } else {
    b_RelieveTouch = false;
  }
}

}  // namespace game
