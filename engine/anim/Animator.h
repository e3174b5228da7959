#pragma once

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AnimationClip;
struct AnimationBinding;
class Fields;
class GameObject;

/// Plays an animator controller on its object: parameters, one current state per layer (no
/// blending: transitions switch at once), the state's clip sampled onto the object and its
/// children, the clip's events sent as messages to the object's components, and the states'
/// behaviours. Enabled animators advance on game time in the frame's animator phase (they
/// stand still at time scale 0). Deactivating the object resets the animator to its default
/// states and parameters when it is next activated; disabling the component only pauses it.
class Animator : public Component {
 public:
  ~Animator() override;
  static void DeclareFields(Fields& f);

  /// The controller played.
  const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
  /// Plays another controller from its default states (after the current update, if one runs).
  void SetController(std::shared_ptr<AnimatorController> controller);
  /// Multiplies the speed of every state.
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  /// Sets a trigger; the transition that it fires consumes it.
  void SetTrigger(const std::string& name);
  /// Clears a trigger.
  void ResetTrigger(const std::string& name);
  /// Sets a bool parameter.
  void SetBool(const std::string& name, bool value);
  /// Sets an int parameter.
  void SetInteger(const std::string& name, int value);
  /// Sets a float parameter.
  void SetFloat(const std::string& name, float value);
  /// A bool parameter (or trigger), false when unknown.
  bool GetBool(const std::string& name);
  /// An int parameter, 0 when unknown.
  int GetInteger(const std::string& name);
  /// A float parameter, 0 when unknown.
  float GetFloat(const std::string& name);

  /// Switches a layer (-1: the first layer that has the state) to a state at a normalised time,
  /// in the next animator update.
  void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0.0f);
  /// What a layer plays now.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0);
  /// Number of layers of the controller.
  int layerCount();

  /// Moves the animator on by dt seconds of game time (the animator phase calls it).
  void Advance(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct ParameterValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct BoundGroup {
    Ref<GameObject> target;
    const AnimationBinding* binding = nullptr;
    int firstChannel = 0;  ///< Where its channels start in the layer's list.
    int channelCount = 0;
    bool readsBack = true;  ///< Some channel is left to the object, so its values are read first.
    bool waiting = false;   ///< Left unposed since its object was found inactive, until it is switched on.
    float keyed[4] = {0.0f, 0.0f, 0.0f, 0.0f};  ///< The curves' values at the last write.
    float held[4] = {0.0f, 0.0f, 0.0f, 0.0f};   ///< What the property held right after it.
    bool heldKnown = false;  ///< held was taken: the last write repeated the one before it.
    bool settled = false;    ///< The last write left the property as it found it.
  };
  struct LayerRuntime {
    int state = -1;
    double time = 0.0;  ///< Seconds into the state, at state speed, not wrapped.
    int pendingState = -1;
    float pendingTime = 0.0f;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;  ///< Per state.
    /// Per state, the transitions that may leave it, in the order they are tried.
    std::vector<std::vector<int>> leaving;
    std::vector<BoundGroup> groups;
    std::vector<std::pair<int, int>> channels;  ///< (sample of the clip, channel), group after group.
    AnimatorStateInfo info;  ///< What the behaviours are told, kept from frame to frame.
    int infoState = -1;      ///< The state info was made for.
  };
  enum class Call { Enter, Update, Exit };

  void EnsureBound();
  void ResetRuntime();
  int Parameter(const std::string& name);
  bool Alive() const;
  void AdvanceLayer(int layer, float dt);
  void SwitchState(int layer, int state, double startTime);
  void BindCurves(LayerRuntime& runtime, const AnimatorState& state);
  static bool DrivesEveryChannel(const LayerRuntime& runtime, const BoundGroup& group);
  void ApplyCurves(LayerRuntime& runtime, const AnimatorState& state);
  void WriteGroups(LayerRuntime& runtime, const std::vector<float>& samples, const GameObject* switchedOn);
  static bool StillHolds(const BoundGroup& group, const float (&now)[4]);
  void WaitFor(BoundGroup& group, GameObject& object);
  void PoseWaitingParts(const GameObject& part);
  bool HasWaitingParts() const;
  static void PoseOnActivation(GameObject& part);
  bool FireEvents(const AnimatorState& state, double from, double to, bool inclusiveFrom);
  void CallBehaviours(int layer, Call call);
  static std::vector<int> Leaving(const AnimatorLayer& layer, int state);
  int FindTransition(int layer, double previousTime) const;
  bool ConditionsHold(const AnimatorTransition& transition) const;
  AnimatorStateInfo Info(int layer) const;
  const AnimatorStateInfo& BehaviourInfo(int layer);

  std::shared_ptr<AnimatorController> controller_;
  float speed_ = 1.0f;

  std::shared_ptr<AnimatorController> bound_;  ///< The controller the runtime below was built for.
  std::vector<ParameterValue> parameters_;
  std::vector<LayerRuntime> layers_;
  std::vector<AnimationEvent> firing_;
  std::vector<float> samples_;  ///< The current clip's samples, reused from frame to frame.
  std::vector<std::string> reportedMissing_;
  bool updating_ = false;
  bool resetOnEnable_ = false;
  bool registered_ = false;
  bool listedWaiting_ = false;  ///< In the list of animators told when a part they wait for is switched on.
};

}  // namespace engine
