#pragma once

#include "game/locks/LockControl.h"
#include "game/locks/TouchClick.h"

#include "engine/core/EventDelegates.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Animator;
class Fields;
class ParticleSystem;
}  // namespace engine

namespace game {

/// The tap lock: a gauge that drains over time while the player taps the target as often as
/// possible; every valid tap counts one on the map, and the lock opens when the gauge is empty.
class LockClick : public LockControl {
 public:
  /// Declares the serialised fields.
  static void DeclareFields(engine::Fields& f);

  /// Fills the gauge from the map row and listens to the tap target.
  void StartLock() override;
  /// Drains the gauge, opens the lock when it is empty and reports the gauge to the map.
  void UpdateLock() override;
  /// Passes the touch switch to the tap target.
  void TouchUnLock(bool unlock) override;

  /// One valid tap: counts it on the map, plays its sound, vibration, animation and effect.
  void OnTouchValid();
  /// An idle copy of the tap effect, made when every copy plays; nullptr without an effect model.
  engine::ParticleSystem* InstantiateEffect();

  /// Kept for content; nothing reads it.
  float f_AddValue = 1.0f;
  /// How much of the gauge drains per second.
  float f_LossValue = 0.6f;
  /// The gauge and the full gauge; both set to the map row's MaxTime at start.
  float f_NowValue = 10.0f;
  float f_MaxValue = 10.0f;
  /// Optional animator of the tap target (trigger "t_click").
  engine::Ref<engine::Animator> an_Click;
  /// Optional model of the tap effect.
  engine::Ref<engine::ParticleSystem> ps_ClickEffect;
  /// The copies of the tap effect made so far.
  std::vector<engine::Ref<engine::ParticleSystem>> lis_ClickEffect;
  /// The tap target.
  engine::Ref<TouchClick> sTouchClick;
  /// Raised when the gauge empties.
  engine::ED_Void ED_OnAchieveGoal;
  /// Kept for content; the map counts the taps.
  int i_ClickCount = 0;

 private:
  engine::ParticleSystem* CopyEffect();
};

}  // namespace game
