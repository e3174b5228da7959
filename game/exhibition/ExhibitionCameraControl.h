#pragma once

#include "game/exhibition/CameraData.h"
#include "game/exhibition/ExhibitionHall.h"

#include "engine/core/Component.h"
#include "engine/core/EventDelegates.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Fields;
}

namespace game {

/// The hall's camera rig: it stands before one area at a time, follows a sideways drag a little
/// and glides to the neighbouring area once the drag passes a threshold (the nearest that way with
/// an unlocked exhibit), glides to a group's close-up and back, and announces every arrival at an
/// area.
class ExhibitionCameraControl : public engine::Component {
 public:
  /// Share of the slide at which a drag switches the area (beyond 0 or 1 by this much).
  static constexpr float kSwitchBeyond = 0.15f;
  /// Seconds of glide per (area interval - slide distance) of travel.
  static constexpr float kGlideSeconds = 0.3f;

  static void DeclareFields(engine::Fields& f);

  void Awake() override;
  void Start() override;
  void Update() override;

  /// Makes area current and glides there, now or after delay whole seconds.
  void MoveCameraToArea(int area, int delay);
  /// Glides to the current area's viewpoint; on arrival plays its exhibits' animations when
  /// b_an, then announces the area.
  void HideMoveCamera(bool b_an);
  /// Glides to the close-up of a group of the current area.
  void OpenFeatureCamera(const std::string& group_name);
  /// Glides back to the current area's viewpoint, then calls callback.
  void CloseFeatureCamera(std::function<void()> callback);
  /// The area a slide from `from` reaches: the nearest one in the direction `step` (1 the next,
  /// -1 the previous) with an unlocked exhibit, or -1 when there is none that way.
  int SlideTarget(int from, int step) const;

  /// Parent of the area viewpoints "area_1", "area_2", ...
  engine::Ref<engine::Transform> tran_AreaCamera;
  /// Parent of the group viewpoints "group_0", "group_1", ...
  engine::Ref<engine::Transform> tran_GroupCamera;
  /// The rig that moves and turns.
  engine::Ref<engine::Transform> tran_MoveCamera;
  /// The hall.
  engine::Ref<ExhibitionHall> sAwardControl;
  /// Raised with the area index whenever the rig has arrived at an area viewpoint.
  engine::ED_Void_I ED_OnChangeArea;
  /// Viewpoints by area index.
  std::vector<CameraData> lis_CameraData;
  /// Distance between neighbouring area viewpoints.
  float f_AreaInterval = 4.68f;
  /// How far the rig follows a drag to each side.
  float f_SlideDistance = 0.7f;
  /// The current area.
  int i_NowCameraIndex = 0;
  /// Pointer position at the press (screen pixels).
  engine::Vector3 v3_lastpos;
  /// Drags are accepted (not while gliding or in a close-up).
  bool b_CanTouch = true;
  /// A drag is in progress.
  bool b_IsTouch = false;
  /// The drag has crossed a threshold and switched the area.
  bool b_RelieveTouch = false;
  /// The current area viewpoint's position at the press.
  engine::Vector3 v3_camare;
  /// Screen width in pixels.
  float f_Width = 1;

 private:
  void InitCameraData();
  void Drag();
  void SwitchTo(int area);
  engine::Transform* AreaViewpoint() const;
  engine::Transform* GroupViewpoint(const std::string& name) const;
  void Glide(engine::Transform* target, float distance, std::function<void()> arrive);
};

}  // namespace game
