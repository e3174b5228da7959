#pragma once

#include "engine/anim/StateMachineBehaviour.h"

namespace game {

/// State hook of a cube's activation state: every time a cube lights up on the path it clicks
/// and gives a light vibration.
class ItemCubeDoActivateSound : public engine::StateMachineBehaviour {
 public:
  /// Plays "Activation" and asks for a light haptic tap.
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;
};

}  // namespace game
