#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::testing {

/// A component that writes every lifecycle call it receives into a shared journal as
/// "<object>.<call>", and can run a test's code inside any of them.
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>* journal) : journal_(journal) {}

  std::function<void()> onAwake, onStart, onUpdate, onLateUpdate, onDestroy;

  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start", onStart); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update", onUpdate); }
  void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }
  void OnApplicationFocus(bool focus) override { Note(focus ? "Focus(true)" : "Focus(false)"); }

 private:
  void Note(const char* call, const std::function<void()>& hook = {}) {
    journal_->push_back(gameObject()->name() + "." + call);
    if (hook) hook();
  }
  std::vector<std::string>* journal_;
};

}  // namespace engine::testing
