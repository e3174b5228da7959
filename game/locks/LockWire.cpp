/*
 * Compares a two-axis tilt with a random target and opens the lock when both axes are close
 * enough. The widget's events store the tilt in v3_Angle: OnRotate gives feedback, OnRotateEnd can
 * open on release, and UpdateLock opens after a hold. NearTarget makes the comparison for all
 * three.
 */
#include "game/locks/LockWire.h"

#include "game/sound/SampleSound2D.h"
#include "game/startup/GameSetting.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <cmath>

namespace game {

void LockWire::DeclareFields(engine::Fields& f) {
  LockControl::DeclareFields(f);
  f.Add("an_ShowLigth", &LockWire::an_ShowLigth);
  f.Add("sTouchWireRotate", &LockWire::sTouchWireRotate);
  f.Add("f_Range", &LockWire::f_Range);
}

void LockWire::StartLock() {
  TouchWireRotate* widget = sTouchWireRotate.get();
  if (widget == nullptr) {
    engine::Log::Error("LockWire \"{}\": sTouchWireRotate is not set", gameObject()->name());
    return;
  }
  widget->ED_OnRotate.Subscribe(this, &LockWire::OnRotate);
  widget->ED_OnRotateEnd.Subscribe(this, &LockWire::OnRotateEnd);
  // The target keeps its whole pass window inside the range.
  const float margin = f_Range - PassRange();
  // With f_Range 40 and a pass range of 5 the margin is 35, so a target at 35 accepts tilts
  // between 30 and 40.
  f_UnlockAngleX = engine::Random::Range(-margin, margin);
  f_UnlockAngleY = engine::Random::Range(-margin, margin);
  v3_Angle = widget->InitRotation(f_UnlockAngleX, f_UnlockAngleY, f_Range, temp_Map);
}

void LockWire::TouchUnLock(bool relieve) {
  // The lamp's flag has the opposite sense of relieve, which is true when touches are ignored.
  if (engine::Animator* lamp = an_ShowLigth.get()) lamp->SetBool("b_CanTouch", !relieve);
  if (TouchWireRotate* widget = sTouchWireRotate.get()) widget->b_RelieveTouch = relieve;
}

void LockWire::OnRotate(engine::Vector3 angle, bool sound) {
  if (sound) SampleSound2D::PlayEffect("Wriggle03");
  v3_Angle = angle;
  // Silent steps still update the tilt above, since UpdateLock reads it each frame, but give no
  // feedback.
  if (!sound) return;
  const float range = PassRange();
  using Ripple = ShowRippleEffect::RippleImpactType;
  // With a range of 4 the near limit is 10: offsets of 3 and 9 give Medium, while 3 and 11 give
  // Light because both axes must fit.
  const Ripple strength = NearTarget(range)                 ? Ripple::Heavy
                          : NearTarget(kNearFactor * range) ? Ripple::Medium
                                                                : Ripple::Light;
  if (MapControlBase* map = sMapControl.get()) map->OnFluctuate(strength);
  // The cast relies on both enums giving the same strength the same value; reordering one would
  // change the vibration.
  TapticImpact(static_cast<TapticImpactType>(strength));
}

void LockWire::OnRotateEnd(engine::Vector3 angle) {
  v3_Angle = angle;
  if (NearTarget(PassRange()) && !b_Unlocked) Open();
}

void LockWire::UpdateLock() {
  if (!NearTarget(PassRange())) {
    f_UnlockTime = 0.0f;
    return;
  }
  // The timer is zero only on entering the range, which keeps the sound from repeating during a
  // hold.
  if (f_UnlockTime == 0.0f) SampleSound2D::PlayEffect("Hit03");
  f_UnlockTime += engine::Time::deltaTime();
  if (f_UnlockTime >= Settings().f_UnLockTime && !b_Unlocked) Open();
}

bool LockWire::NearTarget(float range) const {
  // Strict on both axes, so an offset equal to range fails, and a range of 0 matches nothing.
  return std::fabs(f_UnlockAngleX - v3_Angle.x) < range && std::fabs(f_UnlockAngleY - v3_Angle.y) < range;
}

void LockWire::Open() {
  SampleSound2D::PlayEffect("Correct");
  // Capturing the lamp reference instead of this keeps the callback independent of the lock's
  // lifetime.
  OnUnlock([light = an_ShowLigth] {
    if (engine::Animator* animator = light.get()) animator->SetBool("b_Open", true);
  });
}

float LockWire::PassRange() const { return temp_Map ? temp_Map->PassRange : 0.0f; }

}  // namespace game
