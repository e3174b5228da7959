#pragma once

#include "engine/core/Asset.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AnimationClip;

/// The kind of an animator parameter.
enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// A named parameter of a controller with its default value.
struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

/// How a condition tests its parameter.
enum class AnimatorConditionMode {
  If,        ///< A bool is true, a trigger is set.
  IfNot,     ///< A bool is false, a trigger is not set.
  Greater,   ///< An int or float is above the threshold.
  Less,      ///< An int or float is below the threshold.
  Equals,    ///< An int or float equals the threshold.
  NotEqual,  ///< An int or float differs from the threshold.
};

/// One test of a transition.
struct AnimatorCondition {
  int parameter = 0;  ///< Index into the controller's parameters.
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
};

/// A change of state when every condition holds (and the exit time has come, if it has one).
struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  ///< Index of the source state, or kAnyState.
  int to = 0;            ///< Index of the destination state.
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  ///< Normalised time of the source state.
  float duration = 0.0f;  ///< Blend time, kept from the content; states switch at once.
  bool canTransitionToSelf = false;  ///< For Any State transitions into the current state.
};

/// A state: a clip played at a speed, with its behaviours.
struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;  ///< May be empty: the state then lasts one second.
  float speed = 1.0f;
  std::vector<std::string> behaviours;  ///< Registered StateMachineBehaviour type names.
  std::optional<bool> loop;             ///< Overrides the clip's loop setting.
};

/// A state machine of a controller.
struct AnimatorLayer {
  std::string name;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;
};

/// An animator controller asset: parameters and layers of states with transitions.
class AnimatorController : public Asset {
 public:
  /// The controller's name (its file's, unless the file names it).
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  /// The parameters.
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  std::vector<AnimatorParameter>& parameters() { return parameters_; }
  /// The layers, base layer first.
  const std::vector<AnimatorLayer>& layers() const { return layers_; }
  std::vector<AnimatorLayer>& layers() { return layers_; }

  /// Index of the parameter of a name, or -1.
  int FindParameter(const std::string& name) const;
  /// Index of the state of a name in a layer, or -1.
  int FindState(int layer, const std::string& name) const;
  /// The first clip of the controller's states with this name, or nullptr.
  std::shared_ptr<AnimationClip> FindClip(const std::string& name) const;
  /// Every clip its states play, each once.
  std::vector<std::shared_ptr<AnimationClip>> clips() const;

 private:
  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorLayer> layers_;
};

}  // namespace engine
