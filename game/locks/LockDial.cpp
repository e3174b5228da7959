/*
 * Compares the knob's angle with a randomly drawn target and opens the lock on a match. The
 * widget's rotate events reach OnRotate, which stores the angle and picks heavy, medium or light
 * feedback; its end event reaches OnRotateEnd, which can open at once, while UpdateLock opens
 * after a long enough hold. The tutorial keeps no stage variable: the stage follows from which
 * guide events still have listeners.
 */
#include "game/locks/LockDial.h"

#include "game/sound/SampleSound2D.h"
#include "game/startup/GameSetting.h"
#include "game/ui/TimerManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <cmath>

namespace game {
namespace {

/// Whether d, or d + 360, lies within range (inclusive or strict). Only the +360 case is
/// considered: a target just below 360 and a knob just above 0 count as far apart.
bool Within(float d, float range, bool inclusive) {
  // With target 5 and knob 355, d is -350 and d + 360 is 10, so a range of 10 counts as a hit when
  // inclusive.
  const auto inside = [&](float value) { return inclusive ? std::fabs(value) <= range : std::fabs(value) < range; };
  return inside(d) || inside(d + 360.0f);
}

constexpr float kSecondImpactDelay = 0.1f;

}  // namespace

void LockDial::DeclareFields(engine::Fields& f) {
  LockControl::DeclareFields(f);
  f.Add("an_ShowLigth", &LockDial::an_ShowLigth);
  f.Add("sTouchBoxRotate", &LockDial::sTouchBoxRotate);
}

void LockDial::StartLock() {
  TouchBoxRotate* widget = sTouchBoxRotate.get();
  if (widget == nullptr) {
    engine::Log::Error("LockDial \"{}\": sTouchBoxRotate is not set", gameObject()->name());
    return;
  }
  widget->ED_OnRotate.Subscribe(this, &LockDial::OnRotate);
  widget->ED_OnRotateEnd.Subscribe(this, &LockDial::OnRotateEnd);
  f_UnlockAngle = static_cast<float>(engine::Random::Range(0, 360));
  // The target must be drawn first, because InitRotation takes it and returns the start angle that
  // UpdateLock compares from then on.
  f_Angle = widget->InitRotation(f_UnlockAngle, temp_Map);
}

void LockDial::TouchUnLock(bool relieve) {
  if (TouchBoxRotate* widget = sTouchBoxRotate.get()) widget->b_RelieveTouch = relieve;
}

void LockDial::OnRotate(float angle, bool sound) {
  f_Angle = angle;
  if (sound) SampleSound2D::PlayEffect("Wriggle01");
  if (!ED_GuideOneEnd.empty() && b_Guide) {
    i_RotTimes += 1;
    // With i_GuideRotTimes at 5, steps one to five end here and the sixth moves the target.
    if (i_RotTimes <= Settings().i_GuideRotTimes) return;
    // The tutorial puts the target opposite the knob, so the player has to turn half a circle.
    f_UnlockAngle = TouchBoxRotate::ResetAngle(f_Angle + 180.0f);
    ED_GuideOneEnd.Raise();
    // The emptied event ends the first stage: later steps skip this block, and InStageTwo can
    // become true.
    ED_GuideOneEnd.Clear();
    return;
  }
  const float d = f_UnlockAngle - f_Angle;
  const float range = PassRange();
  const bool stageTwo = InStageTwo();
  // Tested from narrow to wide. With a pass range of 5, a distance of 5 is on target, 10 is near
  // and 11 is far; in the tutorial near reaches out to 50.
  if (Within(d, range, true)) {
    OnOnTarget(sound, stageTwo);
  } else if (Within(d, (b_Guide ? kGuideNearFactor : kNearFactor) * range, true)) {
    OnNear(sound, stageTwo);
  } else {
    OnFar(sound, stageTwo);
  }
}

void LockDial::OnOnTarget(bool sound, bool stageTwo) {
  Fluctuate(ShowRippleEffect::RippleImpactType::Heavy);
  if (sound) {
    TapticImpact(TapticImpactType::Heavy);
    if (TimerManager* timers = TimerManager::Instance()) {
      // The lambda captures nothing, so it does not depend on this lock still existing when the
      // timer fires.
      timers->DoTime(kSecondImpactDelay, [] { TapticImpact(TapticImpactType::Heavy); });
    }
  }
  if (stageTwo) ED_GuideThreeEnd.Raise(true);
}

void LockDial::OnNear(bool sound, bool stageTwo) {
  Fluctuate(ShowRippleEffect::RippleImpactType::Medium);
  if (sound) TapticImpact(TapticImpactType::Medium);
  if (stageTwo) {
    ED_GuideTwoEnd.Raise(true);
    ED_GuideThreeEnd.Raise(false);
  }
}

void LockDial::OnFar(bool sound, bool stageTwo) {
  if (stageTwo) {
    ED_GuideTwoEnd.Raise(false);
    ED_GuideThreeEnd.Raise(false);
  }
  Fluctuate(ShowRippleEffect::RippleImpactType::Light);
  if (sound) TapticImpact(TapticImpactType::Light);
}

void LockDial::OnRotateEnd(float angle) {
  f_Angle = angle;
  // Strict here, where the on-target ripple is inclusive: a knob exactly at the range's edge
  // ripples heavy but does not open.
  if (Within(f_UnlockAngle - f_Angle, PassRange(), false) && !b_Unlocked) Open();
}

void LockDial::UpdateLock() {
  if (!(std::fabs(f_UnlockAngle - f_Angle) < PassRange())) {
    f_UnlockTime = 0.0f;
    return;
  }
  // Zero marks the first frame inside the range, so the sound plays on entry and not throughout
  // the hold.
  if (f_UnlockTime == 0.0f) SampleSound2D::PlayEffect("Hit01");
  f_UnlockTime += engine::Time::deltaTime();
  // A guided lock does not open by holding; the player has to release the knob, which OnRotateEnd
  // handles.
  if (f_UnlockTime >= Settings().f_UnLockTime && !b_Unlocked && !b_Guide) Open();
}

void LockDial::Open() {
  SampleSound2D::PlayEffect("Correct");
  // The lambda holds its own reference to the lamp, so the map can run it without reaching back
  // into this lock.
  OnUnlock([light = an_ShowLigth] {
    if (engine::Animator* animator = light.get()) animator->SetBool("b_Open", true);
  });
}

// Without a map row the range is 0, and the strict comparisons that open the lock then fail at
// every angle.
float LockDial::PassRange() const { return temp_Map ? temp_Map->PassRange : 0.0f; }

bool LockDial::InStageTwo() const {
  return !ED_GuideTwoEnd.empty() && !ED_GuideThreeEnd.empty() && ED_GuideOneEnd.empty() && b_Guide;
}

void LockDial::Fluctuate(ShowRippleEffect::RippleImpactType type) {
  if (MapControlBase* map = sMapControl.get()) map->OnFluctuate(type);
}

}  // namespace game
