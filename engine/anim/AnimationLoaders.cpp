/*
 * Turns JSON files into clips and animator controllers, checking the content while it builds them.
 * Both entry points go through Load, which parses the file, runs a reader on it and turns a
 * content or JSON exception into a log line and a null result. The readers pass down a "where"
 * string that grows with each level, such as "layers[0].states[2]", so that an error can say which
 * element is wrong. Names are resolved to indices during reading, so parameters must be read
 * before layers, and a layer's states before its transitions.
 */
#include "engine/anim/AnimationLoaders.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviours.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace engine {
namespace {

using Json = nlohmann::json;

// A content error: the message names the key; the caller adds the file.
struct ContentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A parse failure is rethrown as a ContentError, so its log line says that the file is not valid
// JSON.
Json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw ContentError("cannot read the file");
  try {
    return Json::parse(in);
  } catch (const Json::parse_error& e) {
    throw ContentError(std::string("not valid JSON: ") + e.what());
  }
}

// The name a file gives its asset: the "name" key, else the resource path's last part.
std::string NameOf(const Json& json, const std::string& path) {
  // Without the key, the path "doors/open" gives "open", and a path without a slash is used whole.
  if (json.contains("name")) return json.at("name").get<std::string>();
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The fallback stands in for an absent key only. A key that is present with the wrong type, null
// for a float included, is an error.
template <class T>
T Get(const Json& object, const char* key, const std::string& where, T fallback) {
  if (!object.contains(key)) return fallback;
  try {
    return object.at(key).get<T>();
  } catch (const Json::exception&) {
    throw ContentError("'" + where + "." + key + "' has the wrong type");
  }
}

// The object test lets a list element that is a plain number or string fail with its position in
// the message. The T{} passed on is never returned, because the key is known to exist by then.
template <class T>
T Require(const Json& object, const char* key, const std::string& where) {
  if (!object.is_object() || !object.contains(key)) throw ContentError("'" + where + "' lacks '" + key + "'");
  return Get<T>(object, key, where, T{});
}

KeyInterpolation InterpolationOf(const std::string& name, const std::string& where) {
  if (name == "linear") return KeyInterpolation::Linear;
  if (name == "constant") return KeyInterpolation::Constant;
  if (name == "smooth") return KeyInterpolation::Smooth;
  throw ContentError("'" + where + ".interpolation' is '" + name + "', not linear, constant or smooth");
}

// Accepts two forms: the array [0.5, 2] is a linear key at time 0.5 with value 2, while the object
// form can also set tangents and interpolation.
Keyframe ReadKey(const Json& json, const std::string& where) {
  if (json.is_array()) {
    if (json.size() != 2 || !json[0].is_number() || !json[1].is_number()) {
      throw ContentError("'" + where + "' is not [time, value]");
    }
    return {json[0].get<float>(), json[1].get<float>()};
  }
  Keyframe key;
  key.time = Require<float>(json, "time", where);
  key.value = Require<float>(json, "value", where);
  key.inTangent = Get<float>(json, "inTangent", where, 0.0f);
  key.outTangent = Get<float>(json, "outTangent", where, 0.0f);
  key.interpolation = InterpolationOf(Get<std::string>(json, "interpolation", where, "linear"), where);
  return key;
}

// Fills the clip one curve at a time. An absent "curves" key reads as an empty list, so a clip may
// consist of events alone.
void ReadCurves(const Json& json, AnimationClip& clip) {
  const Json curves = json.value("curves", Json::array());
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const std::string where = "curves[" + std::to_string(i) + "]";
    const Json& curve = curves[i];
    std::vector<Keyframe> keys;
    const Json list = curve.value("keys", Json::array());
    for (std::size_t k = 0; k < list.size(); ++k) keys.push_back(ReadKey(list[k], where + ".keys[" + std::to_string(k) + "]"));
    const auto type = Require<std::string>(curve, "type", where);
    const auto property = Require<std::string>(curve, "property", where);
    // The type and property are passed as copies because the error message below still needs them;
    // the keys are not used again and can be moved.
    if (!clip.AddCurve(Get<std::string>(curve, "path", where, ""), type, property, AnimationCurve(std::move(keys)))) {
      throw ContentError("'" + where + "' animates '" + property + "' of '" + type + "', which nothing can animate");
    }
  }
}

// Gathers the events in file order and hands them over together, so they are sorted once and
// events of equal time keep the file's order.
void ReadEvents(const Json& json, AnimationClip& clip) {
  std::vector<AnimationEvent> events;
  const Json list = json.value("events", Json::array());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = "events[" + std::to_string(i) + "]";
    events.push_back({Require<float>(list[i], "time", where), Require<std::string>(list[i], "function", where),
                      Get<std::string>(list[i], "parameter", where, "")});
  }
  clip.SetEvents(std::move(events));
}

std::shared_ptr<AnimationClip> ReadClip(const Json& json, const std::string& path) {
  auto clip = std::make_shared<AnimationClip>();
  clip->SetName(NameOf(json, path));
  clip->SetLoop(Get<bool>(json, "loop", "clip", false));
  ReadCurves(json, *clip);
  ReadEvents(json, *clip);
  // Without a length the clip lasts until its last key or event.
  float end = 0.0f;
  for (const ClipCurve& c : clip->curves()) end = std::max(end, c.curve.endTime());
  for (const AnimationEvent& e : clip->events()) end = std::max(end, e.time);
  // Must follow the curves and events, which supply the fallback. A last key at 1.5 and an event
  // at 2 give a length of 2, but an explicit "length" of 1 wins, even though it is shorter.
  clip->SetLength(Get<float>(json, "length", "clip", end));
  return clip;
}

AnimatorParameterType ParameterTypeOf(const std::string& name, const std::string& where) {
  if (name == "Float") return AnimatorParameterType::Float;
  if (name == "Int") return AnimatorParameterType::Int;
  if (name == "Bool") return AnimatorParameterType::Bool;
  if (name == "Trigger") return AnimatorParameterType::Trigger;
  throw ContentError("'" + where + ".type' is '" + name + "', not Float, Int, Bool or Trigger");
}

// A parameter's position in this list is the index that conditions store, so the order must not
// change once layers have been read.
void ReadParameters(const Json& json, AnimatorController& controller) {
  const Json list = json.value("parameters", Json::array());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = "parameters[" + std::to_string(i) + "]";
    AnimatorParameter p;
    p.name = Require<std::string>(list[i], "name", where);
    p.type = ParameterTypeOf(Require<std::string>(list[i], "type", where), where);
    // Checked before the parameter is added, so it can only match an earlier one. Conditions look
    // parameters up by name, and a repeated name would be ambiguous.
    if (controller.FindParameter(p.name) >= 0) throw ContentError("'" + where + "' repeats the name '" + p.name + "'");
    // The parameter's type decides which type "default" must have: a Bool with the default 1 is an
    // error. A default given for a Trigger is ignored.
    switch (p.type) {
      case AnimatorParameterType::Float: p.defaultFloat = Get<float>(list[i], "default", where, 0.0f); break;
      case AnimatorParameterType::Int: p.defaultInt = Get<int>(list[i], "default", where, 0); break;
      case AnimatorParameterType::Bool: p.defaultBool = Get<bool>(list[i], "default", where, false); break;
      case AnimatorParameterType::Trigger: break;
    }
    controller.parameters().push_back(std::move(p));
  }
}

AnimatorState ReadState(const Json& json, const std::string& where) {
  AnimatorState state;
  state.name = Require<std::string>(json, "name", where);
  state.speed = Get<float>(json, "speed", where, 1.0f);
  // The loop setting is left unset when the key is absent, which lets the animator fall back to
  // the clip's own setting. Writing false here instead would stop looping clips.
  if (json.contains("loop")) state.loop = Get<bool>(json, "loop", where, false);
  if (json.contains("clip")) {
    const auto clipPath = Get<std::string>(json, "clip", where, "");
    // A clip that fails to load fails the whole controller, so a state that names a clip has one
    // once reading succeeds. A state without the key has no clip.
    state.clip = Resources::Load<AnimationClip>(clipPath);
    if (!state.clip) throw ContentError("'" + where + ".clip' names the clip '" + clipPath + "', which cannot be loaded");
  }
  state.behaviours = Get<std::vector<std::string>>(json, "behaviours", where, {});
  // Only the names are checked and stored here. The animator creates the instances later, a
  // separate set for each animator.
  for (const std::string& name : state.behaviours) {
    if (!StateMachineBehaviours::Has(name)) {
      throw ContentError("'" + where + ".behaviours' names '" + name + "', which is no registered state behaviour");
    }
  }
  return state;
}

AnimatorConditionMode ModeOf(const std::string& name, const std::string& where) {
  static const std::pair<const char*, AnimatorConditionMode> kModes[] = {
      {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
      {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
      {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
  for (const auto& [modeName, mode] : kModes) {
    if (name == modeName) return mode;
  }
  throw ContentError("'" + where + ".mode' is '" + name + "', not If, IfNot, Greater, Less, Equals or NotEqual");
}

// Needs the controller's parameters to be complete, since the name is replaced by an index and the
// parameter's type limits the modes.
AnimatorCondition ReadCondition(const Json& json, const AnimatorController& controller, const std::string& where) {
  AnimatorCondition c;
  const auto name = Require<std::string>(json, "parameter", where);
  c.parameter = controller.FindParameter(name);
  if (c.parameter < 0) throw ContentError("'" + where + ".parameter' names '" + name + "', which is no parameter");
  c.mode = ModeOf(Require<std::string>(json, "mode", where), where);
  c.threshold = Get<float>(json, "threshold", where, 0.0f);
  const AnimatorParameterType type = controller.parameters()[c.parameter].type;
  const bool onOff = c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot;
  const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
  // If and IfNot go with Bool and Trigger, the four comparisons with Float and Int. Greater on a
  // Bool gives onOff false and flag true, so it is refused.
  if (onOff != flag) throw ContentError("'" + where + ".mode' does not suit the type of '" + name + "'");
  return c;
}

// Returns the position in layer.states, which stays valid because states are only appended while
// reading. ReadLayer refuses repeated names, so there is at most one match.
int StateIndex(const AnimatorLayer& layer, const std::string& name, const std::string& where) {
  for (std::size_t i = 0; i < layer.states.size(); ++i) {
    if (layer.states[i].name == name) return static_cast<int>(i);
  }
  throw ContentError("'" + where + "' names the state '" + name + "', which the layer does not have");
}

AnimatorTransition ReadTransition(const Json& json, const AnimatorLayer& layer, const AnimatorController& controller,
                                  const std::string& where) {
  AnimatorTransition t;
  const auto from = Require<std::string>(json, "from", where);
  // "Any State" is compared before the lookup, so as a source it means every state, even if the
  // layer has a state of that name. As a target it gets no such treatment.
  t.from = from == "Any State" ? AnimatorTransition::kAnyState : StateIndex(layer, from, where + ".from");
  t.to = StateIndex(layer, Require<std::string>(json, "to", where), where + ".to");
  const Json conditions = json.value("conditions", Json::array());
  for (std::size_t i = 0; i < conditions.size(); ++i) {
    t.conditions.push_back(ReadCondition(conditions[i], controller, where + ".conditions[" + std::to_string(i) + "]"));
  }
  // The presence of the key, not its value, makes the transition wait for an exit time. The 1.0
  // read below has no effect on a transition without the key.
  t.hasExitTime = json.contains("exitTime");
  t.exitTime = Get<float>(json, "exitTime", where, 1.0f);
  t.duration = Get<float>(json, "duration", where, 0.0f);
  t.canTransitionToSelf = Get<bool>(json, "canTransitionToSelf", where, false);
  // Without either it would fire on every frame.
  if (t.conditions.empty() && !t.hasExitTime) throw ContentError("'" + where + "' has neither conditions nor an exit time");
  return t;
}

// Reads all states before the default state and the transitions, because both are looked up by
// name among them and may refer to any state of the layer.
AnimatorLayer ReadLayer(const Json& json, const AnimatorController& controller, const std::string& where) {
  AnimatorLayer layer;
  layer.name = Get<std::string>(json, "name", where, "Base Layer");
  const Json states = json.value("states", Json::array());
  for (std::size_t i = 0; i < states.size(); ++i) {
    const std::string stateWhere = where + ".states[" + std::to_string(i) + "]";
    AnimatorState state = ReadState(states[i], stateWhere);
    if (std::any_of(layer.states.begin(), layer.states.end(), [&](const AnimatorState& s) { return s.name == state.name; })) {
      throw ContentError("'" + stateWhere + "' repeats the state name '" + state.name + "'");
    }
    layer.states.push_back(std::move(state));
  }
  if (layer.states.empty()) throw ContentError("'" + where + ".states' is empty");
  // Falls back to the first state. Index 0 exists because an empty list was refused just above.
  layer.defaultState =
      json.contains("defaultState") ? StateIndex(layer, Get<std::string>(json, "defaultState", where, ""), where + ".defaultState") : 0;
  const Json transitions = json.value("transitions", Json::array());
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    layer.transitions.push_back(ReadTransition(transitions[i], layer, controller, where + ".transitions[" + std::to_string(i) + "]"));
  }
  return layer;
}

// Both catch blocks are needed: ContentError comes from the checks here, Json::exception from
// direct JSON access, such as a "name" that is not a string. Exceptions of other types pass
// through to the caller. On failure the partly built asset is dropped with the reader's local
// pointer.
template <class Read>
std::shared_ptr<Asset> Load(const std::filesystem::path& file, const char* kind, Read read) {
  try {
    return read(ReadJson(file));
  } catch (const ContentError& e) {
    Log::Error("{} {}: {}", kind, file.string(), e.what());
  } catch (const Json::exception& e) {
    Log::Error("{} {}: {}", kind, file.string(), e.what());
  }
  return nullptr;
}

}  // namespace

// The content comes from the file; the path serves only to name a clip that does not name itself.
std::shared_ptr<Asset> AnimationLoaders::LoadClip(const std::filesystem::path& file, const std::string& path) {
  return Load(file, "clip", [&](const Json& json) { return ReadClip(json, path); });
}

std::shared_ptr<Asset> AnimationLoaders::LoadController(const std::filesystem::path& file, const std::string& path) {
  return Load(file, "animator controller", [&](const Json& json) {
    auto controller = std::make_shared<AnimatorController>();
    controller->SetName(NameOf(json, path));
    // Comes before the layers, whose conditions look up parameters by name while they are read.
    ReadParameters(json, *controller);
    const Json layers = Require<Json>(json, "layers", "controller");
    for (std::size_t i = 0; i < layers.size(); ++i) {
      controller->layers().push_back(ReadLayer(layers[i], *controller, "layers[" + std::to_string(i) + "]"));
    }
    // Require refuses a missing "layers" key, and this refuses an empty list, so a loaded
    // controller has at least one layer.
    if (controller->layers().empty()) throw ContentError("'layers' is empty");
    return controller;
  });
}

}  // namespace engine
