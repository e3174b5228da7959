#pragma once

#include "game/startup/MapTemplate.h"

#include "engine/core/Component.h"
#include "engine/core/EventDelegates.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <memory>

namespace engine {
class Fields;
class GameObject;
}  // namespace engine

namespace game {

/// The dial's touch widget: a drag around the knob's centre turns the knob in steps (small
/// moves are ignored, fast ones capped) and reports every step, with every few steps marked as
/// a sound step, and the knob's angle when the drag ends.
class TouchBoxRotate : public engine::Component {
 public:
  /// A pointer move around the centre smaller than this, in degrees, does not turn the knob.
  static constexpr float kDeadBand = 3.75f;
  /// The most the knob turns in one frame, in degrees.
  static constexpr float kMaxStep = 10.0f;
  /// Draws of the start angle before the farthest angle from the target is taken instead.
  static constexpr int kMaxStartDraws = 360;

  /// Declares the serialised fields.
  static void DeclareFields(engine::Fields& f);

  /// Follows the primary pointer while touches are taken.
  void Update() override;

  /// Stores the target angle and places the knob at a start angle at least three pass ranges
  /// from it (as far as the circle allows); returns the start angle.
  float InitRotation(float angle, const std::shared_ptr<const MapTemplate>& temp);
  /// One correction into [0, 360) for angles from -360 to 720: +360 below 0, 360 becomes 0,
  /// -360 above 360.
  static float ResetAngle(float angle);

  /// When true the widget ignores all input.
  bool b_RelieveTouch = true;
  /// Copy of the target angle.
  float f_UnlockAngle = 0.0f;
  /// The knob that turns; its centre is the pivot of the drag.
  engine::Ref<engine::GameObject> rotationbutton;
  /// A drag began on the dial.
  engine::ED_Void ED_OnRotateStart;
  /// Every rotation step: knob angle and whether it is a sound step.
  engine::ED_Void_F_B ED_OnRotate;
  /// The drag ended: knob angle.
  engine::ED_Void_F ED_OnRotateEnd;
  /// A sound step is every i_MaxSoundTimes-th rotation step.
  int i_MaxSoundTimes = 20;
  /// Rotation steps since the last sound step.
  int i_soundTimes = 0;
  /// Pointer position (screen pixels) at the last touch-down or step.
  engine::Vector3 v3_lastpos;
  /// The knob's centre in screen pixels, taken at touch-down.
  engine::Vector2 v3_buttonpos;
  /// Pointer angle around the knob centre at the last step, degrees.
  float lastangle = 0.0f;
  /// A drag on the dial is in progress.
  bool b_IsTouch = false;

 private:
  void OnPointerDown();
  void OnPointerHeld();
  float PointerAngle() const;
  float KnobAngle() const;
};

}  // namespace game
