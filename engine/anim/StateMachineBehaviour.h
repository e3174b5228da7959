#pragma once

#include "engine/anim/AnimatorStateInfo.h"

namespace engine {

class Animator;

/// Code attached to an animator state by type name. Every Animator makes its own instance of
/// each behaviour of each state, so a behaviour may keep state of its own per animator.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  /// The state was entered.
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*info*/, int /*layer*/) {}
  /// The state played on this frame (not on the frame it was entered).
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*info*/, int /*layer*/) {}
  /// The state was left.
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*info*/, int /*layer*/) {}
};

}  // namespace engine
