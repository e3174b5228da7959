#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

/// The three star markers on the level's time bar: placed at the map's thresholds, each one
/// playing its "lose" clip when the remaining time drops below it.
class StarSliderControl : public engine::Component {
 public:
  /// Trigger set on a marker whose star is lost.
  static constexpr const char* kLoseTrigger = "lose";
  /// Trigger set on a marker whose star comes back.
  static constexpr const char* kAcquireTrigger = "acquire";

  static void DeclareFields(engine::Fields& f);

  /// Puts the markers for one, two and three stars at those shares of the bar's width.
  void InitStarPos(float oneStar, float twoStar, float threeStar);
  /// Loses the highest star still held, if any.
  void LoseOneStar();
  /// Gives back the lowest star not held, if any.
  void GetOneStar();

  /// Stars still held.
  int i_StartStarCount = 3;
  /// Animators of the markers for one, two and three stars, in that order.
  std::vector<engine::Ref<engine::Animator>> mLis_An_Star;

 private:
  void SetTrigger(int index, const char* trigger);
};

}  // namespace game
