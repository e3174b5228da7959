#pragma once

#include "game/interface/UIHUD.h"

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {
class Fields;
}

namespace game {

/// A visitor's bubble over its head: it takes a mood when it first runs and then offers a gold
/// gift, offers one of the three timed boosts for a rewarded advertisement, shows a mood without
/// an offer, or stays empty. One press (the gift, or an earned boost) dismisses it.
class CHHUD : public UIHUD {
 public:
  /// The moods, at most one of them true.
  static constexpr const char* kHappy = "b_happy";
  static constexpr const char* kAnger = "b_anger";
  static constexpr const char* kTime = "b_time";
  static constexpr const char* kSpeed = "b_speed";
  static constexpr const char* kEarnings = "b_earnings";
  /// Seconds from HideUI to the bubble's deactivation.
  static constexpr float kHideDelay = 0.5f;

  static void DeclareFields(engine::Fields& f);

  void SuperOnAwake() override;
  /// Takes the bubble's mood.
  void SuperOnStart() override;

  /// The gift button: pays a few seconds of the hall's earnings with flying coins.
  void OnClickGold();
  /// The boost offers: a rewarded advertisement for one advertisement's worth of the boost.
  void OnClickTime();
  void OnClickSpeed();
  void OnClickEarnings();
  /// Dismisses the bubble: every mood off, "t_idle", and the object deactivated shortly after.
  void HideUI();

  /// The mood drawn for a roll r from 0 to 99 (empty for none); every bubble is happy while
  /// "DoubleSpeed" runs.
  static std::string MoodFor(int r);
  /// The mood this bubble took (empty for none).
  const std::string& mood() const { return mood_; }

  /// Bools "b_happy", "b_anger", "b_time", "b_speed", "b_earnings" and the trigger "t_idle".
  engine::Ref<engine::Animator> an_Animator;
  engine::Ref<engine::Button> btn_gold;
  engine::Ref<engine::Button> btn_time;
  engine::Ref<engine::Button> btn_speed;
  engine::Ref<engine::Button> btn_earnings;
  /// The gift's amount.
  engine::Ref<engine::Text> tx_info;
  /// Played on every press.
  engine::Ref<engine::ParticleSystem> effect_GetGold;

 private:
  void OfferBoost(const std::string& name);
  static void Earned(const std::string& name);
  static void ShakeHall();
  void PlayPressEffect();

  std::string mood_;
  bool hiding_ = false;
};

}  // namespace game
