#pragma once

#include "engine/anim/StateMachineBehaviour.h"

#include <string>

namespace game {

/// State hook of a displayed treasure: a treasure never seen in the hall plays its "new" clip.
class AwardStart : public engine::StateMachineBehaviour {
 public:
  /// Prefix of the preference that marks a treasure as seen (followed by its object's name).
  static constexpr const char* SeenKeyPrefix = "An-";
  /// Trigger of the "new" clip.
  static constexpr const char* NewTrigger = "t_new";

  /// Sets NewTrigger when no seen mark exists for the animator's object.
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;
};

}  // namespace game
