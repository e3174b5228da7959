#pragma once

#include "game/startup/MapTemplate.h"

#include "engine/core/Component.h"
#include "engine/core/EventDelegates.h"
#include "engine/math/Vector3.h"

#include <memory>

namespace engine {
class Fields;
}

namespace game {

/// The wire lock's touch widget on the tilting part: a drag tilts the part about x (vertical
/// moves) and y (horizontal moves) by one fixed step per frame, within the range on each axis,
/// and reports every step, with every few steps marked as a sound step, and the tilt when the
/// drag ends.
class TouchWireRotate : public engine::Component {
 public:
  /// Draws of the start tilt before the corner farthest from the target is taken instead.
  static constexpr int kMaxStartDraws = 360;

  /// Declares the serialised fields.
  static void DeclareFields(engine::Fields& f);

  /// Follows the primary pointer while touches are taken.
  void Update() override;

  /// Stores the target and the range and tilts the part to a start at least 1.5 pass ranges
  /// from the target on one axis (as far as the range allows); returns the start tilt.
  engine::Vector3 InitRotation(float angleX, float angleY, float range,
                               const std::shared_ptr<const MapTemplate>& temp);

  /// A tilt step: the tilt and whether it is a sound step.
  engine::ED_Void_V3_B ED_OnRotate;
  /// The drag ended: the tilt.
  engine::ED_Void_V3 ED_OnRotateEnd;
  /// When true the widget ignores all input.
  bool b_RelieveTouch = true;
  /// Pointer travel in pixels that makes one step.
  float f_DragDistance = 2.0f;
  /// Tilt change per axis per step, degrees.
  float f_ChangeDistance = 1.0f;
  /// The current tilt in degrees (x, y; z stays 0), written to the part's local rotation.
  engine::Vector3 v3_StartAngle;
  /// A sound step comes when the step count exceeds this.
  int i_MaxSoundTimes = 20;
  /// Pointer position (screen pixels) at the last step.
  engine::Vector3 v3_lastaddpos;
  /// A drag on the part is in progress.
  bool b_IsTouch = false;
  /// Copies of the target tilt.
  float f_UnlockAngleX = 1.0f;
  float f_UnlockAngleY = 1.0f;
  /// Copy of the tilt range.
  float f_Range = 1.0f;
  /// Steps since the last sound step.
  int i_soundTimes = 0;

 private:
  void OnPointerDown();
  void OnPointerHeld();
  void TiltStep(const engine::Vector3& pointer);
  bool AtLimit(float angle) const;
  bool TooCloseToTarget(const engine::Vector3& tilt, float minDistance) const;
  engine::Vector3 DrawStart() const;
  engine::Vector3 FarthestStart() const;
  void ApplyTilt();
};

}  // namespace game
