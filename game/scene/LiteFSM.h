#pragma once

#include "game/scene/LiteFSMState.h"

#include "engine/core/GameObject.h"

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>


namespace Kiv {

/// A small machine of named modes: a requested mode becomes current at the next update, after
/// the current one has exited. Named parameters of several types are kept for the modes' use.
class LiteFSM {
 public:
  using Callback = std::function<void(LiteFSMState&)>;

  /// Registers a state under a name (the machine keeps it).
  LiteFSMState& Add(const std::string& name, std::unique_ptr<LiteFSMState> state);
  /// Registers a state made of three callbacks (any may be empty).
  LiteFSMState& Add(const std::string& name, Callback onEnter, Callback onUpdate, Callback onExit);

  /// Requests a change of mode; "None" leaves the current mode at once.
  void SetNextState(const std::string& name);
  /// The pending mode's name, "None" when no change is pending.
  const std::string& NextState() const { return mNextState; }
  /// The current mode, or nullptr.
  LiteFSMState* CurState() const { return mCurState; }
  /// Enters a pending mode, else updates the current one.
  void Update(float deltaTime);
  /// Forgets the current mode and every mode.
  void Clear();

  bool StateLocked = false;

  int SetIntParam(const std::string& name, int value) { return mIntParams[name] = value; }
  int GetIntParam(const std::string& name, int defaultValue) const { return Get(mIntParams, name, defaultValue); }
  float SetFloatParam(const std::string& name, float value) { return mFloatParams[name] = value; }
  float GetFloatParam(const std::string& name, float defaultValue) const { return Get(mFloatParams, name, defaultValue); }
  std::int64_t SetLongParam(const std::string& name, std::int64_t value) { return mLongParams[name] = value; }
  std::int64_t GetLongParam(const std::string& name, std::int64_t defaultValue) const {
    return Get(mLongParams, name, defaultValue);
  }
  bool SetBoolParam(const std::string& name, bool value) { return mBoolParams[name] = value; }
  bool GetBoolParam(const std::string& name, bool defaultValue) const { return Get(mBoolParams, name, defaultValue); }
  const std::string& SetStringParam(const std::string& name, const std::string& value) { return mStringParams[name] = value; }
  std::string GetStringParam(const std::string& name, const std::string& defaultValue) const {
    return Get(mStringParams, name, defaultValue);
  }
  engine::Vector3 SetVec3Param(const std::string& name, const engine::Vector3& value) { return mVec3Params[name] = value; }
  engine::Vector3 GetVec3Param(const std::string& name, const engine::Vector3& defaultValue = {}) const {
    return Get(mVec3Params, name, defaultValue);
  }
  engine::GameObject* SetSceneObjectParam(const std::string& name, engine::GameObject* value) {
    mSceneObjectParams[name] = value;
    return value;
  }
  engine::GameObject* GetSceneObjectParam(const std::string& name, engine::GameObject* defaultValue = nullptr) const;

 private:
  /// The mode registered under name; none, after a failed check, for a name never added.
  LiteFSMState* Registered(const std::string& name) const;

  template <class V>
  static V Get(const std::map<std::string, V>& params, const std::string& name, const V& defaultValue) {
    auto it = params.find(name);
    return it == params.end() ? defaultValue : it->second;
  }

  std::map<std::string, std::unique_ptr<LiteFSMState>> mStates;
  LiteFSMState* mCurState = nullptr;
  std::string mNextState = "None";
  std::map<std::string, int> mIntParams;
  std::map<std::string, float> mFloatParams;
  std::map<std::string, std::int64_t> mLongParams;
  std::map<std::string, bool> mBoolParams;
  std::map<std::string, std::string> mStringParams;
  std::map<std::string, engine::Vector3> mVec3Params;
  std::map<std::string, engine::Ref<engine::GameObject>> mSceneObjectParams;
};

}  // namespace Kiv
