#pragma once

#include "game/locks/LockControl.h"
#include "game/locks/TouchWireRotate.h"

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class Fields;
}  // namespace engine

namespace game {

/// The wire lock: a part tilted about two axes with a hidden target tilt; every sound step
/// ripples and vibrates by how close the tilt is, and the lock opens when both axes are
/// released within the pass range of the target or held there for the unlock time.
class LockWire : public LockControl {
 public:
  /// How far out, in pass ranges, a tilt still counts as near on both axes.
  static constexpr float kNearFactor = 2.5f;

  /// Declares the serialised fields.
  static void DeclareFields(engine::Fields& f);

  /// Listens to the widget, draws the target and tilts the part to its start.
  void StartLock() override;
  /// Times the tilt's rest within the pass range and opens the lock after the hold time.
  void UpdateLock() override;
  /// Passes the touch switch to the widget and shows on the lamp whether the lock takes input.
  void TouchUnLock(bool relieve) override;

  /// One tilt step, with whether it is a sound step.
  void OnRotate(engine::Vector3 angle, bool sound);
  /// The drag ended with the part at angle.
  void OnRotateEnd(engine::Vector3 angle);

  /// The lock's lamp; bool "b_CanTouch" while the lock takes input, bool "b_Open" once open.
  engine::Ref<engine::Animator> an_ShowLigth;
  /// The tilt widget.
  engine::Ref<TouchWireRotate> sTouchWireRotate;
  /// The tilt range on each axis: -f_Range to +f_Range degrees.
  float f_Range = 40.0f;
  /// The current tilt in degrees (x, y; z stays 0).
  engine::Vector3 v3_Angle;
  /// The target tilt about x and y, degrees.
  float f_UnlockAngleX = 0.0f;
  float f_UnlockAngleY = 0.0f;

 private:
  float PassRange() const;
  bool NearTarget(float range) const;
  void Open();
};

}  // namespace game
