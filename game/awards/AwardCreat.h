#pragma once

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Delegate.h"

#include <string>

namespace engine {
class Transform;
}  // namespace engine

namespace game {

/// State hook of an exhibit's creation clip: a "new" marker over the exhibit and a short burst
/// of light at its feet.
class AwardCreat : public engine::StateMachineBehaviour {
 public:
  /// Pooled effect played at the exhibit.
  static constexpr const char* EffectName = "CFX3_Hit_Light_B_Ground";
  /// Seconds before the effect goes back to the pool.
  static constexpr float EffectSeconds = 1.0f;

  /// Asks the hall for a "new" marker named after the exhibit over its transform. The hall's
  /// controller subscribes while it lives and makes the marker with its bubble panel; with no
  /// subscriber (no hall open) no marker is made.
  static engine::Delegate<void(const std::string& name, engine::Transform* target)> OnCreateNewHUD;

  /// Raises OnCreateNewHUD and plays the effect at the exhibit's position.
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;
};

}  // namespace game
