/*
 * Moves the camera rig between area viewpoints by dragging or on request, and to close-ups of a
 * group. Update follows a press: Drag shifts the rig sideways and may pick another area, and the
 * release or the switch ends in HideMoveCamera. All longer moves go through Glide, which runs one
 * at a time. b_CanTouch is off while the rig travels to an area and through a close-up, and the
 * arrival at an area viewpoint turns it on again. i_NowCameraIndex names the area that both
 * viewpoint lookups use, so it has to be set before a move starts.
 */
#include "game/exhibition/ExhibitionCameraControl.h"

#include "game/ui/TimerManager.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Screen.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"

#include <cmath>
#include <utility>

namespace game {

void ExhibitionCameraControl::DeclareFields(engine::Fields& f) {
  f.Add("tran_AreaCamera", &ExhibitionCameraControl::tran_AreaCamera)
      .Add("tran_GroupCamera", &ExhibitionCameraControl::tran_GroupCamera)
      .Add("tran_MoveCamera", &ExhibitionCameraControl::tran_MoveCamera)
      .Add("f_AreaInterval", &ExhibitionCameraControl::f_AreaInterval)
      .Add("f_SlideDistance", &ExhibitionCameraControl::f_SlideDistance);
}

void ExhibitionCameraControl::Awake() { InitCameraData(); }

void ExhibitionCameraControl::Start() { f_Width = static_cast<float>(engine::Screen::width()); }

// Area number i (from 1) owns the group viewpoints 3(i - 1) to 3(i - 1) + 2.
void ExhibitionCameraControl::InitCameraData() {
  // The list is rebuilt from the scene. Area 2, for example, is named area_2, sits at index 1 and
  // takes group_3, group_4 and group_5.
  lis_CameraData.clear();
  if (!tran_AreaCamera) return;
  const int count = tran_AreaCamera->childCount();
  for (int i = 1; i <= count; ++i) {
    CameraData data;
    data.s_CameraName = "area_" + std::to_string(i);
    data.mainCamera = tran_AreaCamera->FindDeep(data.s_CameraName);
    for (int j = 0; j < 3 && tran_GroupCamera; ++j) {
      data.lis_GroupCamera.push_back(tran_GroupCamera->FindDeep("group_" + std::to_string(3 * (i - 1) + j)));
    }
    lis_CameraData.push_back(std::move(data));
  }
}

void ExhibitionCameraControl::Update() {
  if (!b_CanTouch || !tran_MoveCamera) return;
  if (!b_IsTouch) {
    // A press that begins on the interface never starts a drag.
    if (!engine::Input::GetMouseButtonDown(0) || engine::EventSystem::Current().IsPointerOverGameObject()) return;
    engine::Transform* viewpoint = AreaViewpoint();
    if (viewpoint == nullptr) return;
    // Drags are measured from the viewpoint and the first finger position, so the rig's place
    // follows from the total travel and no error adds up over frames.
    v3_camare = viewpoint->position();
    v3_lastpos = engine::Input::mousePosition();
    b_IsTouch = true;
    return;
  }
  if (engine::Input::GetMouseButton(0)) Drag();
  if (b_RelieveTouch || !engine::Input::GetMouseButton(0)) {
    // The flag is copied and cleared before the glide, so the next press starts clean; the copy
    // tells whether the area changed. A release without a switch glides back to the same
    // viewpoint.
    const bool switched = b_RelieveTouch;
    b_RelieveTouch = false;
    b_IsTouch = false;
    HideMoveCamera(switched);
  }
}

// A drag of one sixth of the screen width moves the rig the whole slide distance; beyond the
// thresholds it switches to the nearest area that way with something to show.
void ExhibitionCameraControl::Drag() {
  // No travel gives 0.5, the middle of the slide. On a screen 1080 wide, 180 pixels to the right
  // give 180 / 1080 * 3 + 0.5 = 1, the far end. Only the Lerp gets the clamped value; the raw t
  // goes on growing and is what the thresholds test.
  const float t = (engine::Input::mousePosition().x - v3_lastpos.x) / f_Width * 3 + 0.5f;
  const float x = engine::Mathf::Lerp(v3_camare.x + f_SlideDistance, v3_camare.x - f_SlideDistance,
                                      engine::Mathf::Clamp01(t));
  tran_MoveCamera->SetPosition(engine::Vector3(x, v3_camare.y, v3_camare.z));
  // Dragging left lowers t and leads to a higher area index, dragging right to a lower one.
  if (t < -kSwitchBeyond) {
    SwitchTo(SlideTarget(i_NowCameraIndex, 1));
  } else if (t > 1 + kSwitchBeyond) {
    SwitchTo(SlideTarget(i_NowCameraIndex, -1));
  }
}

// Areas with nothing unlocked are passed over: an exhibit unlocked further along (a gift
// treasure stands in a later area) must never be out of the player's reach.
int ExhibitionCameraControl::SlideTarget(int from, int step) const {
  if (!sAwardControl) return -1;
  for (int area = from + step; area >= 0 && area < static_cast<int>(lis_CameraData.size()); area += step) {
    if (sAwardControl->GetAreaUnlockAward(area)) return area;
  }
  // With no area to show that way, SwitchTo ignores the -1 and the drag simply goes on, the rig
  // held at the end of its slide.
  return -1;
}

void ExhibitionCameraControl::SwitchTo(int area) {
  if (area < 0) return;
  b_RelieveTouch = true;
  // The index changes before the glide, so HideMoveCamera already finds the new area's viewpoint.
  i_NowCameraIndex = area;
}

void ExhibitionCameraControl::HideMoveCamera(bool b_an) {
  engine::Transform* viewpoint = AreaViewpoint();
  if (viewpoint == nullptr || !tran_MoveCamera) return;
  b_CanTouch = false;
  b_IsTouch = false;
  // A drag changes x alone, so the sideways gap is the whole way left after it.
  const float distance = std::abs(tran_MoveCamera->position().x - viewpoint->position().x);
  engine::Ref<ExhibitionCameraControl> self(this);
  Glide(viewpoint, distance, [self, b_an] {
    if (!self) return;
    self->b_CanTouch = true;
    // Award animations play only after a switch or a requested move, while ED_OnChangeArea is
    // raised on each arrival, a glide back to the same area included.
    if (b_an && self->sAwardControl) self->sAwardControl->PlayAwardAnimationForArea(self->i_NowCameraIndex);
    if (self && self->ED_OnChangeArea) self->ED_OnChangeArea.Raise(self->i_NowCameraIndex);
  });
}

void ExhibitionCameraControl::MoveCameraToArea(int area, int delay) {
  i_NowCameraIndex = area;
  // Touch is locked already during the delay, so no drag can change the area before the glide
  // begins.
  b_CanTouch = false;
  b_IsTouch = false;
  if (delay <= 0) {
    HideMoveCamera(true);
    return;
  }
  engine::Ref<ExhibitionCameraControl> self(this);
  TimerManager::Instance()->DoTime(static_cast<float>(delay), [self] {
    if (self) self->HideMoveCamera(true);
  });
}

// Touch stays off after the arrival; CloseFeatureCamera has to follow to give it back.
void ExhibitionCameraControl::OpenFeatureCamera(const std::string& group_name) {
  b_CanTouch = false;
  b_IsTouch = false;
  engine::Transform* viewpoint = GroupViewpoint(group_name);
  if (viewpoint == nullptr || !tran_MoveCamera) {
    // The running glide is stopped even when there is no close-up to go to, since its arrival
    // would turn touch on again.
    if (tran_MoveCamera) engine::Tweens::Kill(tran_MoveCamera.get());
    return;
  }
  const float distance = (tran_MoveCamera->position() - viewpoint->position()).magnitude();
  engine::Ref<ExhibitionCameraControl> self(this);
  Glide(viewpoint, distance, [self, group_name] {
    if (self && self->sAwardControl) self->sAwardControl->PlayAwardAnimationForGroup(group_name);
  });
}

// The callback runs on arrival only. Without an area viewpoint or a rig nothing moves and it is
// not called.
void ExhibitionCameraControl::CloseFeatureCamera(std::function<void()> callback) {
  engine::Transform* viewpoint = AreaViewpoint();
  if (viewpoint == nullptr || !tran_MoveCamera) return;
  const float distance = (tran_MoveCamera->position() - viewpoint->position()).magnitude();
  engine::Ref<ExhibitionCameraControl> self(this);
  Glide(viewpoint, distance, [self, callback = std::move(callback)] {
    if (!self) return;
    self->b_CanTouch = true;
    if (callback) callback();
  });
}

engine::Transform* ExhibitionCameraControl::AreaViewpoint() const {
  if (i_NowCameraIndex < 0 || i_NowCameraIndex >= static_cast<int>(lis_CameraData.size())) return nullptr;
  return lis_CameraData[i_NowCameraIndex].mainCamera.get();
}

engine::Transform* ExhibitionCameraControl::GroupViewpoint(const std::string& name) const {
  if (i_NowCameraIndex < 0 || i_NowCameraIndex >= static_cast<int>(lis_CameraData.size())) return nullptr;
  // Only the current area's groups are searched, so the name of another area's group finds
  // nothing.
  for (const auto& group : lis_CameraData[i_NowCameraIndex].lis_GroupCamera) {
    if (group && group->gameObject()->name() == name) return group.get();
  }
  return nullptr;
}

// A new glide cancels the running one: both its tweens carry the rig as their target.
void ExhibitionCameraControl::Glide(engine::Transform* target, float distance, std::function<void()> arrive) {
  engine::Transform* rig = tran_MoveCamera.get();
  engine::Tweens::Kill(rig);
  // A way as long as f_AreaInterval less f_SlideDistance takes kGlideSeconds, and half of it takes
  // half the time, so the average speed is the same for all glides. f_AreaInterval must be the
  // larger of the two, or the duration is not positive.
  const float duration = distance / (f_AreaInterval - f_SlideDistance) * kGlideSeconds;
  engine::TransformTweens::DoRotateQuaternion(rig, target->rotation(), duration);
  // Turn and move last equally long, so the move's completion alone can stand for the arrival of
  // both.
  engine::TransformTweens::DoMove(rig, target->position(), duration).OnComplete(std::move(arrive));
}

}  // namespace game
