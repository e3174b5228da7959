#include "engine/anim/Animator.h"

#include "engine/core/RunHook.h"

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/StateMachineBehaviours.h"
#include "engine/core/Application.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WalkList.h"

#include <algorithm>
#include <cmath>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

namespace engine {
namespace {

// A frame that passes more loops of a tiny clip than this fires the events of the first ones only.
constexpr long kMaxLoopsPerFrame = 1000;

// The live enabled animators, advanced together in the animator phase of each frame.
struct Registry {
  struct Entry {
    Ref<Animator> ref;
    const Animator* raw;
    bool removed = false;
  };
  WalkList<Entry> list;
  std::vector<Ref<Animator>> waiting;  ///< Animators with parts waiting to be switched on.
  RunHook hook;

  void EnsureHooked();
  void Update();
};

Registry& Animators() {
  static Registry registry;
  return registry;
}

void Registry::EnsureHooked() {
  hook.Ensure(FramePhase::Animators, [] { Animators().Update(); }, [] {
    if (!Animators().list.walking()) Animators().list.Clear();
    Animators().waiting.clear();
  });
}

void Registry::Update() {
  const float dt = Time::deltaTime();
  if (dt <= 0.0f) return;  // time scale 0: every animator stands still
  list.Walk([dt](Entry& entry) {
    Animator* animator = entry.ref.get();
    if (animator == nullptr) return entry.removed;
    if (animator->isActiveAndEnabled() && !animator->IsDestroying()) animator->Advance(dt);
    return true;
  });
}

double StateLength(const AnimatorState& state) {
  if (!state.clip) return 1.0;  // a state without a clip lasts a second, for exit times
  return state.clip->length();
}

bool StateLoops(const AnimatorState& state) {
  if (!state.clip || state.clip->length() <= 0.0f) return false;
  return state.loop.value_or(state.clip->loop());
}

double NormalizedTime(const AnimatorState& state, double time) {
  const double length = StateLength(state);
  return length > 0.0 ? time / length : 1.0;
}

// The time of the clip shown at a state time: wrapped when looping, held at the end otherwise.
float SampleTime(const AnimatorState& state, double time) {
  const double length = StateLength(state);
  if (!StateLoops(state)) return static_cast<float>(std::min(time, length));
  return static_cast<float>(std::fmod(time, length));
}

// Whether the exit time of a transition has come between two normalised times of the state.
bool ExitTimeReached(const AnimatorTransition& transition, bool loops, double from, double to) {
  if (!transition.hasExitTime) return true;
  const double exit = transition.exitTime;
  // In a looping state an exit time below 1 comes once per pass, when that pass crosses it.
  if (loops && exit < 1.0) return std::floor(to - exit) > std::floor(from - exit);
  return to >= exit;
}

}  // namespace

bool Animator::DrivesEveryChannel(const LayerRuntime& runtime, const BoundGroup& group) {
  bool driven[4] = {false, false, false, false};
  for (int c = 0; c < group.channelCount; ++c) driven[runtime.channels[group.firstChannel + c].second] = true;
  return std::all_of(driven, driven + group.binding->channels, [](bool d) { return d; });
}

Animator::~Animator() {
  if (registered_) {
    Animators().list.RemoveIf([this](const Registry::Entry& e) { return e.raw == this; });
  }
}

void Animator::DeclareFields(Fields& f) {
  f.Add("controller", &Animator::controller_).Add("speed", &Animator::speed_);
}

void Animator::Awake() {
  GameObject::SetActivationListener(&Animator::PoseOnActivation);
  EnsureBound();
}

void Animator::OnEnable() {
  if (resetOnEnable_) {
    resetOnEnable_ = false;
    ResetRuntime();
  }
  Registry& registry = Animators();
  registry.EnsureHooked();
  if (!registered_) registry.list.Add({Ref<Animator>(this), this});
  registered_ = true;
}

void Animator::OnDisable() {
  // Still enabled: the object was deactivated, which sends the animator back to its start.
  if (enabled()) resetOnEnable_ = true;
  Animators().list.RemoveIf([this](const Registry::Entry& e) { return e.raw == this; });
  registered_ = false;
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  EnsureBound();
}

void Animator::EnsureBound() {
  if (bound_ == controller_ || updating_) return;
  bound_ = controller_;
  ResetRuntime();
}

void Animator::ResetRuntime() {
  parameters_.clear();
  layers_.clear();
  if (!bound_) return;
  for (const AnimatorParameter& p : bound_->parameters()) {
    parameters_.push_back({p.defaultFloat, p.defaultInt, p.type == AnimatorParameterType::Trigger ? false : p.defaultBool});
  }
  // Each animator has its own behaviour instances, so behaviours may keep per-animator state.
  for (const AnimatorLayer& layer : bound_->layers()) {
    LayerRuntime& runtime = layers_.emplace_back();
    for (int s = 0; s < static_cast<int>(layer.states.size()); ++s) runtime.leaving.push_back(Leaving(layer, s));
    for (const AnimatorState& state : layer.states) {
      auto& list = runtime.behaviours.emplace_back();
      for (const std::string& name : state.behaviours) {
        if (auto behaviour = StateMachineBehaviours::Create(name)) {
          list.push_back(std::move(behaviour));
        } else {
          Log::Warning("animator on '{}': no state behaviour type '{}' (state '{}' of controller '{}')",
                       gameObject() ? gameObject()->name() : "", name, state.name, bound_->name());
        }
      }
    }
  }
}

int Animator::Parameter(const std::string& name) {
  EnsureBound();
  const int index = bound_ ? bound_->FindParameter(name) : -1;
  if (index < 0) {
    Log::Warning("animator on '{}': parameter '{}' does not exist in controller '{}'",
                 gameObject() ? gameObject()->name() : "", name, bound_ ? bound_->name() : "(none)");
  }
  return index;
}

void Animator::SetTrigger(const std::string& name) {
  if (const int i = Parameter(name); i >= 0) parameters_[i].b = true;
}

void Animator::ResetTrigger(const std::string& name) {
  if (const int i = Parameter(name); i >= 0) parameters_[i].b = false;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (const int i = Parameter(name); i >= 0) parameters_[i].b = value;
}

void Animator::SetInteger(const std::string& name, int value) {
  if (const int i = Parameter(name); i >= 0) parameters_[i].i = value;
}

void Animator::SetFloat(const std::string& name, float value) {
  if (const int i = Parameter(name); i >= 0) parameters_[i].f = value;
}

bool Animator::GetBool(const std::string& name) {
  const int i = Parameter(name);
  return i >= 0 && parameters_[i].b;
}

int Animator::GetInteger(const std::string& name) {
  const int i = Parameter(name);
  return i >= 0 ? parameters_[i].i : 0;
}

float Animator::GetFloat(const std::string& name) {
  const int i = Parameter(name);
  return i >= 0 ? parameters_[i].f : 0.0f;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  EnsureBound();
  const int count = static_cast<int>(layers_.size());
  for (int l = layer < 0 ? 0 : layer; l < count && (layer < 0 || l == layer); ++l) {
    if (const int state = bound_->FindState(l, stateName); state >= 0) {
      layers_[l].pendingState = state;
      layers_[l].pendingTime = normalizedTime;
      return;
    }
  }
  Log::Warning("animator on '{}': no state '{}' in layer {} of controller '{}'", gameObject() ? gameObject()->name() : "",
               stateName, layer, bound_ ? bound_->name() : "(none)");
}

int Animator::layerCount() {
  EnsureBound();
  return static_cast<int>(layers_.size());
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
  EnsureBound();
  return Info(layer);
}

AnimatorStateInfo Animator::Info(int layer) const {
  AnimatorStateInfo info;
  if (!bound_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return info;
  const AnimatorLayer& data = bound_->layers()[layer];
  const LayerRuntime& runtime = layers_[layer];
  // Before its first update a layer reports its default state at its start.
  const int index = runtime.state >= 0 ? runtime.state : data.defaultState;
  if (index < 0 || index >= static_cast<int>(data.states.size())) return info;
  const AnimatorState& state = data.states[index];
  const double time = runtime.state >= 0 ? runtime.time : 0.0;
  info.name = state.name;
  info.fullPath = data.name + "." + state.name;
  info.length = static_cast<float>(StateLength(state));
  info.normalizedTime = static_cast<float>(NormalizedTime(state, time));
  info.speed = state.speed;
  info.loop = StateLoops(state);
  return info;
}

bool Animator::Alive() const { return isActiveAndEnabled() && !IsDestroying() && !gameObject()->IsDestroying(); }

void Animator::Advance(float dt) {
  EnsureBound();
  if (!bound_) return;
  updating_ = true;
  for (int layer = 0; layer < static_cast<int>(layers_.size()) && Alive(); ++layer) {
    AdvanceLayer(layer, dt * std::max(0.0f, speed_));
  }
  updating_ = false;
}

void Animator::AdvanceLayer(int layer, float dt) {
  LayerRuntime& runtime = layers_[layer];
  const AnimatorLayer& data = bound_->layers()[layer];
  if (data.states.empty()) return;
  if (runtime.pendingState >= 0) {
    const int state = runtime.pendingState;
    runtime.pendingState = -1;
    SwitchState(layer, state, runtime.pendingTime * StateLength(data.states[state]));
  } else if (runtime.state < 0) {
    SwitchState(layer, data.defaultState, 0.0);
  }
  if (!Alive()) return;

  const AnimatorState& state = data.states[runtime.state];
  const double previous = runtime.time;
  runtime.time += static_cast<double>(dt) * std::max(0.0f, state.speed);
  ApplyCurves(runtime, state);
  if (!FireEvents(state, previous, runtime.time, false)) return;
  CallBehaviours(layer, Call::Update);
  if (!Alive()) return;

  const int transition = FindTransition(layer, previous);
  if (transition < 0) return;
  const AnimatorTransition& chosen = data.transitions[transition];
  for (const AnimatorCondition& condition : chosen.conditions) {
    if (bound_->parameters()[condition.parameter].type == AnimatorParameterType::Trigger) {
      parameters_[condition.parameter].b = false;
    }
  }
  SwitchState(layer, chosen.to, 0.0);
}

void Animator::SwitchState(int layer, int state, double startTime) {
  LayerRuntime& runtime = layers_[layer];
  if (runtime.state >= 0) {
    CallBehaviours(layer, Call::Exit);
    if (!Alive()) return;
  }
  const AnimatorState& data = bound_->layers()[layer].states[state];
  runtime.state = state;
  runtime.time = startTime;
  BindCurves(runtime, data);
  ApplyCurves(runtime, data);
  CallBehaviours(layer, Call::Enter);
  if (!Alive()) return;
  // Events at the very moment the state starts (time 0 for a normal start) fire on entry.
  FireEvents(data, startTime, startTime, true);
}

void Animator::BindCurves(LayerRuntime& runtime, const AnimatorState& state) {
  runtime.groups.clear();
  runtime.channels.clear();
  if (!state.clip) return;
  std::vector<std::vector<std::pair<int, int>>> channels;  // per group, while the groups are found
  const auto& curves = state.clip->curves();
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const ClipCurve& curve = curves[i];
    Transform* target = curve.path.empty() ? transform() : transform()->Find(curve.path);
    if (target == nullptr) {
      Log::Warning("animator on '{}': clip '{}' animates '{}', which does not exist", gameObject()->name(),
                   state.clip->name(), curve.path);
      continue;
    }
    GameObject* object = target->gameObject();
    auto group = std::find_if(runtime.groups.begin(), runtime.groups.end(), [&](const BoundGroup& g) {
      return g.binding == curve.binding.binding && g.target.id() == object->id();
    });
    if (group == runtime.groups.end()) {
      group = runtime.groups.insert(runtime.groups.end(), BoundGroup{Ref<GameObject>(object), curve.binding.binding});
      channels.emplace_back();
    }
    channels[group - runtime.groups.begin()].emplace_back(curve.sample, curve.binding.channel);
  }
  // One list for the layer: the update reads the groups' channels one after the other.
  for (std::size_t g = 0; g < runtime.groups.size(); ++g) {
    BoundGroup& group = runtime.groups[g];
    group.firstChannel = static_cast<int>(runtime.channels.size());
    group.channelCount = static_cast<int>(channels[g].size());
    runtime.channels.insert(runtime.channels.end(), channels[g].begin(), channels[g].end());
    group.readsBack = !DrivesEveryChannel(runtime, group);
  }
}

void Animator::ApplyCurves(LayerRuntime& runtime, const AnimatorState& state) {
  if (!state.clip || runtime.groups.empty()) return;
  // The buffer is lent to this call: a write runs game code (an object switched on), which may
  // come back to this animator.
  std::vector<float> samples;
  samples.swap(samples_);
  state.clip->Sample(SampleTime(state, runtime.time), samples);
  WriteGroups(runtime, samples, nullptr);
  samples_.swap(samples);
}

// Parts whose object is inactive are left as they are and posed when it is switched on again
// (a figure carries bodies it does not show); only the active switch is written to them at once.
// A waiting part is not looked at again until then: the object tells when it is switched on.
void Animator::WriteGroups(LayerRuntime& runtime, const std::vector<float>& samples, const GameObject* switchedOn) {
  for (BoundGroup& group : runtime.groups) {
    if (group.waiting != (switchedOn != nullptr)) continue;
    if (switchedOn != nullptr && group.target.id() != switchedOn->id()) continue;
    GameObject* object = group.target.get();
    if (object == nullptr || object->IsDestroying()) continue;
    if (!object->activeInHierarchy() && !group.binding->writesInactive) {
      WaitFor(group, *object);
      continue;
    }
    group.waiting = false;
    const auto channels = std::span(runtime.channels).subspan(group.firstChannel, group.channelCount);
    const bool repeated = std::all_of(channels.begin(), channels.end(), [&](const std::pair<int, int>& c) {
      return std::bit_cast<std::uint32_t>(samples[c.first]) == std::bit_cast<std::uint32_t>(group.keyed[c.second]);
    });
    float before[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (repeated && group.binding->held != nullptr) {
      group.binding->held(*object, before);
      if (StillHolds(group, before)) continue;
    }
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Reading back is skipped when the curves overwrite every channel: turning a rotation into
    // Euler angles only to replace all three of them costs more than the rest of the update.
    if (group.readsBack && group.binding->read) group.binding->read(*object, values);
    for (const auto& [sample, channel] : channels) group.keyed[channel] = values[channel] = samples[sample];
    group.binding->write(*object, values);
    // A write that switches the object runs game code, which may destroy it.
    group.heldKnown = repeated && group.binding->held != nullptr && group.target;
    if (!group.heldKnown) continue;
    group.binding->held(*object, group.held);
    group.settled = std::memcmp(before, group.held, sizeof before) == 0;
  }
}

// Writing the values of the last write again, to a property that still holds what that write
// left, changes nothing: it is skipped, so parts held still and clips that have ended cost
// neither a conversion of angles nor a setter. What the property holds is looked at only while
// the curves repeat themselves. A group that reads channels back also needs its last write to
// have left the property as it was, or the values read back would differ this time.
bool Animator::StillHolds(const BoundGroup& group, const float (&now)[4]) {
  if (!group.heldKnown || std::memcmp(now, group.held, sizeof now) != 0) return false;
  return group.settled || !group.readsBack;
}

void Animator::WaitFor(BoundGroup& group, GameObject& object) {
  group.waiting = true;
  object.ListenForActivation();
  if (!listedWaiting_) {
    listedWaiting_ = true;
    Animators().waiting.emplace_back(this);
  }
}

bool Animator::HasWaitingParts() const {
  return std::any_of(layers_.begin(), layers_.end(), [](const LayerRuntime& runtime) {
    return std::any_of(runtime.groups.begin(), runtime.groups.end(), [](const BoundGroup& g) { return g.waiting; });
  });
}

// Poses the parts of an object just switched on with the clip's values at the current time of
// their layer.
void Animator::PoseWaitingParts(const GameObject& part) {
  if (!bound_) return;
  for (std::size_t l = 0; l < layers_.size(); ++l) {
    LayerRuntime& runtime = layers_[l];
    if (runtime.state < 0) continue;
    const AnimatorState& state = bound_->layers()[l].states[runtime.state];
    const bool any = std::any_of(runtime.groups.begin(), runtime.groups.end(), [&](const BoundGroup& g) {
      return g.waiting && g.target.id() == part.id();
    });
    if (!state.clip || !any) continue;
    // A buffer of its own: this may run in the middle of this animator's own update.
    std::vector<float> samples;
    state.clip->Sample(SampleTime(state, runtime.time), samples);
    WriteGroups(runtime, samples, &part);
  }
}

void Animator::PoseOnActivation(GameObject& part) {
  // A copy: posing runs writes, which may switch more parts on.
  const std::vector<Ref<Animator>> listed = Animators().waiting;
  for (const Ref<Animator>& ref : listed) {
    if (Animator* animator = ref.get(); animator != nullptr && !animator->IsDestroying()) animator->PoseWaitingParts(part);
  }
  std::erase_if(Animators().waiting, [](const Ref<Animator>& ref) {
    Animator* animator = ref.get();
    if (animator != nullptr && animator->HasWaitingParts()) return false;
    if (animator != nullptr) animator->listedWaiting_ = false;
    return true;
  });
}

bool Animator::FireEvents(const AnimatorState& state, double from, double to, bool inclusiveFrom) {
  if (!state.clip || state.clip->events().empty()) return true;
  const AnimationClip& clip = *state.clip;
  std::vector<AnimationEvent> batch;
  batch.swap(firing_);
  batch.clear();
  const auto within = [&](double t) { return (inclusiveFrom ? t >= from : t > from) && t <= to; };
  const double length = clip.length();
  // Events are gathered first: a handler may add or remove events of this shared clip.
  if (StateLoops(state)) {
    const long firstPass = static_cast<long>(std::floor(from / length));
    const long lastPass = std::min(static_cast<long>(std::floor(to / length)), firstPass + kMaxLoopsPerFrame);
    for (long pass = firstPass; pass <= lastPass; ++pass) {
      for (const AnimationEvent& event : clip.events()) {
        if (within(static_cast<double>(pass) * length + event.time)) batch.push_back(event);
      }
    }
  } else {
    for (const AnimationEvent& event : clip.events()) {
      if (within(event.time)) batch.push_back(event);
    }
  }
  bool alive = true;
  for (const AnimationEvent& event : batch) {
    if (!gameObject()->SendMessageNow(event.functionName, event.stringParameter) &&
        std::find(reportedMissing_.begin(), reportedMissing_.end(), event.functionName) == reportedMissing_.end()) {
      reportedMissing_.push_back(event.functionName);
      Log::Warning("animation event '{}' of clip '{}' has no receiver on '{}'", event.functionName, clip.name(),
                   gameObject()->name());
    }
    if (!Alive()) {
      alive = false;
      break;
    }
  }
  firing_.swap(batch);
  return alive;
}

// The names are made once per state entered; only the time moves from frame to frame.
const AnimatorStateInfo& Animator::BehaviourInfo(int layer) {
  LayerRuntime& runtime = layers_[layer];
  if (runtime.infoState != runtime.state) {
    runtime.info = Info(layer);
    runtime.infoState = runtime.state;
  } else {
    runtime.info.normalizedTime =
        static_cast<float>(NormalizedTime(bound_->layers()[layer].states[runtime.state], runtime.time));
  }
  return runtime.info;
}

void Animator::CallBehaviours(int layer, Call call) {
  LayerRuntime& runtime = layers_[layer];
  auto& list = runtime.behaviours[runtime.state];
  if (list.empty()) return;
  const AnimatorStateInfo& info = BehaviourInfo(layer);
  for (std::size_t i = 0; i < list.size() && Alive(); ++i) {
    switch (call) {
      case Call::Enter: list[i]->OnStateEnter(*this, info, layer); break;
      case Call::Update: list[i]->OnStateUpdate(*this, info, layer); break;
      case Call::Exit: list[i]->OnStateExit(*this, info, layer); break;
    }
  }
}

// Any State transitions come first, then the state's own, each in the controller's order.
std::vector<int> Animator::Leaving(const AnimatorLayer& layer, int state) {
  std::vector<int> leaving;
  for (const bool any : {true, false}) {
    for (std::size_t i = 0; i < layer.transitions.size(); ++i) {
      const AnimatorTransition& t = layer.transitions[i];
      if (any != (t.from == AnimatorTransition::kAnyState)) continue;
      if (!any && t.from != state) continue;
      if (any && t.to == state && !t.canTransitionToSelf) continue;
      leaving.push_back(static_cast<int>(i));
    }
  }
  return leaving;
}

int Animator::FindTransition(int layer, double previousTime) const {
  const AnimatorLayer& data = bound_->layers()[layer];
  const LayerRuntime& runtime = layers_[layer];
  const AnimatorState& state = data.states[runtime.state];
  const double from = NormalizedTime(state, previousTime);
  const double to = NormalizedTime(state, runtime.time);
  const bool loops = StateLoops(state);
  for (const int i : runtime.leaving[runtime.state]) {
    const AnimatorTransition& t = data.transitions[i];
    if (ExitTimeReached(t, loops, from, to) && ConditionsHold(t)) return i;
  }
  return -1;
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  for (const AnimatorCondition& c : transition.conditions) {
    const AnimatorParameterType type = bound_->parameters()[c.parameter].type;
    const ParameterValue& v = parameters_[c.parameter];
    const float value = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: holds = v.b; break;
      case AnimatorConditionMode::IfNot: holds = !v.b; break;
      case AnimatorConditionMode::Greater: holds = value > c.threshold; break;
      case AnimatorConditionMode::Less: holds = value < c.threshold; break;
      case AnimatorConditionMode::Equals: holds = value == c.threshold; break;
      case AnimatorConditionMode::NotEqual: holds = value != c.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

}  // namespace engine
