#pragma once

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Ref.h"

namespace game {

/// State hook of an idle exhibit: after a short random pause the exhibit shakes (sooner while
/// the "DoubleTime" boost runs). Entering the state again replaces the pending shake.
class AwardRandom : public engine::StateMachineBehaviour {
 public:
  /// Trigger of the shake clip.
  static constexpr const char* ShakeTrigger = "t_shake";
  /// The boost that makes exhibits livelier.
  static constexpr const char* BoostAction = "DoubleTime";

  /// Cancels this hook's pending shake and schedules a new one.
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;

  /// Seconds until the next shake: 0.4 to 1.0 while boosted, else 2 or 3 whole seconds.
  static float ShakeDelay(bool boosted);

  /// The animator of the last entry.
  engine::Ref<engine::Animator> an_Award;
};

}  // namespace game
