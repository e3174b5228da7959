#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventDelegates.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Fields;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

/// One digit wheel of the combination lock: a vertical drag over the wheel turns it, a quick
/// flick lets it spin on and slow down, and once it stops it snaps to the nearest of its ten
/// digits, 36 degrees apart. It reports when a drag begins on it and the digit it settled on.
class TouchPassRotate : public engine::Component {
 public:
  /// Degrees between two digits of the rim.
  static constexpr float kDigitAngle = 36.0f;
  /// Spin speed of a flick, degrees per frame.
  static constexpr float kFlickSpeed = 50.0f;
  /// The speed a spin decays toward, degrees per frame.
  static constexpr float kSpinFloor = -1.0f;
  /// Share of the way toward kSpinFloor a spin's speed moves per second of frame time.
  static constexpr float kSpinDecay = 3.0f;
  /// A spin at or below this speed, degrees per frame, snaps.
  static constexpr float kSnapSpeed = 5.0f;
  /// Seconds of the snap to a digit.
  static constexpr float kSnapSeconds = 0.1f;
  /// Identity of the snap tweens, shared by every wheel: a new snap cancels a running one.
  static constexpr const char* kSnapTweenId = "TouchPassRptate";

  /// Declares the serialised fields.
  static void DeclareFields(engine::Fields& f);

  /// Takes the wheel's rotation and asks the lock to show the first wheel's hint.
  void Start() override;
  /// Drags, spins and snaps the wheel, and keeps its digit up to date.
  void Update() override;

  /// Turns the wheel by password digits from its current angle.
  void InitStartPassword(int password);
  /// Rounds the wheel angle to the nearest digit's angle (half a digit rounds toward zero).
  void RotateMagnetism();
  /// Shows the wheel turning from start to end, then reports the settled digit.
  void TweenToAngle(engine::Vector3 start, engine::Vector3 end);
  /// Follows the wheel angle's digit, with a vibration and a click when it changes.
  void ChangePassword();
  /// The snap has ended: reports the wheel's index and digit.
  void OnRotateEnd();

  /// The digit 0..9 a wheel angle shows: the nearest digit, half a digit rounding toward zero.
  static int PasswordOfAngle(float angle);
  /// The angle of the digit nearest to angle, with the same rounding.
  static float MagnetAngle(float angle);

  /// When true the wheel takes no input; it still snaps a drag in progress and follows its digit.
  bool b_RelieveTouch = true;
  /// The wheel's correct digit.
  int i_UnPassWord = 0;
  /// The digit the wheel shows now.
  int i_PassWord = 0;
  /// The wheel's position in the lock.
  int i_Index = 0;
  /// The turning part of the wheel, with its collider.
  engine::Ref<engine::Transform> t_TouchButton;
  /// Where the hint is anchored.
  engine::Ref<engine::GameObject> g_TipsTager;
  /// A drag began on the wheel: its index.
  engine::ED_Void_I ED_OnTouchDown;
  /// The wheel settled on a digit: its index and the digit.
  engine::ED_Void_I_I ED_OnTouchUp;
  /// Pointer travel in pixels that makes one drag step.
  float f_DragDistance = 2.0f;
  /// Degrees turned per f_DragDistance pixels.
  float f_ChangeDistance = 2.0f;
  /// Pointer travel in pixels within one frame that counts as a flick.
  float f_DampSpeed = 30.0f;
  /// The wheel's rotation: x and y as found at start, z the wheel angle.
  engine::Vector3 v3_StartAngle;
  /// Pointer position at the last drag step.
  engine::Vector3 v3_lastaddpos;
  /// Pointer position in the previous frame.
  engine::Vector3 v3_lasttouchpos;
  /// The wheel angle in degrees, not normalised; always v3_StartAngle's z.
  float f_AngleZ = 0.0f;
  /// A drag on this wheel is in progress.
  bool b_IsTouch = false;
  /// The wheel is spinning on after a release.
  bool b_LerpAngle = false;
  /// Spin speed in degrees per frame.
  float f_speed = 0.0f;

 private:
  void OnPointerDown();
  void OnPointerHeld();
  void Spin();
  void Settle();
  void SetWheelAngle(float angle);
  bool PointerHitsWheel() const;
};

}  // namespace game
