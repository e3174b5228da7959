#pragma once

#include "game/locks/LockControl.h"
#include "game/locks/TouchBoxRotate.h"

#include "engine/core/Ref.h"

#include <functional>

namespace engine {
class Animator;
class Fields;
}  // namespace engine

namespace game {

/// The rotary dial lock: a hidden target angle; every knob step tells how close the knob is
/// (ripple on the HUD, a click and vibration on sound steps), and the lock opens when the knob
/// is released within the pass range or held there for the unlock time. As the first lock of
/// the first level it drives a three-stage tutorial.
class LockDial : public LockControl {
 public:
  /// How far out, in pass ranges, a step still counts as near: tutorial and normal locks.
  static constexpr float kGuideNearFactor = 10.0f;
  static constexpr float kNearFactor = 2.0f;

  /// Declares the serialised fields.
  static void DeclareFields(engine::Fields& f);

  /// Listens to the widget, draws the target and places the knob.
  void StartLock() override;
  /// Times the knob's rest within the pass range and opens the lock after the hold time.
  void UpdateLock() override;
  /// Passes the touch switch to the widget.
  void TouchUnLock(bool relieve) override;

  /// One rotation step of the knob, with whether it is a sound step.
  void OnRotate(float angle, bool sound);
  /// The drag ended with the knob at angle.
  void OnRotateEnd(float angle);

  /// The lock's lamp; its bool "b_Open" turns true when the lock opens.
  engine::Ref<engine::Animator> an_ShowLigth;
  /// The dial widget.
  engine::Ref<TouchBoxRotate> sTouchBoxRotate;
  /// Rotation steps counted during the first tutorial stage.
  int i_RotTimes = 0;
  /// The knob's current angle, degrees in [0, 360).
  float f_Angle = 0.0f;
  /// The target angle, degrees in [0, 360).
  float f_UnlockAngle = 0.0f;

 private:
  float PassRange() const;
  bool InStageTwo() const;
  void Open();
  void OnOnTarget(bool sound, bool stageTwo);
  void OnNear(bool sound, bool stageTwo);
  void OnFar(bool sound, bool stageTwo);
  void Fluctuate(ShowRippleEffect::RippleImpactType type);
};

}  // namespace game
