#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Transform;

/// Which per-frame calls a component class overrides; found at compile time so that the frame
/// loop walks only the components that do something in a phase.
enum UpdatePhaseMask : std::uint8_t {
  kNoUpdates = 0,
  kFixedUpdate = 1,
  kUpdate = 2,
  kLateUpdate = 4,
};

/// Base of all behaviour attached to a game object. The engine calls Awake when the object is
/// first active, OnEnable/OnDisable when it starts or stops running, Start once before the first
/// Update, FixedUpdate/Update/LateUpdate every frame while active and enabled, and OnDestroy.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  /// The object this component is attached to.
  GameObject* gameObject() const { return gameObject_; }
  /// The transform of that object.
  Transform* transform() const;
  /// The enabled switch of this component.
  bool enabled() const { return enabled_; }
  /// Enables or disables the component (OnEnable/OnDisable follow when its object is active).
  void SetEnabled(bool enabled);
  /// True when enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const { return running_; }

  /// Another component of the same object.
  template <class T>
  T* GetComponent() const;

  /// Starts a routine on this component.
  RoutineHandle StartRoutine(Routine routine);
  /// Stops one of this component's routines.
  void StopRoutine(RoutineHandle handle);
  /// Stops every routine of this component.
  void StopAllRoutines();

  /// Calls fn once after delay seconds of game time.
  void Invoke(std::function<void()> fn, float delay) { Invoke("", std::move(fn), delay); }
  /// Calls fn once after delay seconds; name identifies it for CancelInvoke and IsInvoking.
  void Invoke(std::string name, std::function<void()> fn, float delay);
  /// Calls fn after delay seconds, then every period seconds of game time.
  void InvokeRepeating(std::string name, std::function<void()> fn, float delay, float period);
  /// Cancels every delayed or repeating call of this component.
  void CancelInvoke();
  /// Cancels this component's calls of one name.
  void CancelInvoke(const std::string& name);
  /// True while a call of that name is pending.
  bool IsInvoking(const std::string& name) const;
  /// True while any call is pending.
  bool IsInvoking() const;

  /// Registers a handler for messages of this name sent to the object (SendMessage,
  /// animation events, the native side's callbacks).
  void OnMessage(std::string name, std::function<void(const std::string&)> handler);
  /// Calls this component's handler of the name, if it has one; returns whether it did.
  bool ReceiveMessage(const std::string& name, const std::string& argument);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend class Destroyer;

  GameObject* gameObject_ = nullptr;
  std::vector<std::pair<std::string, std::function<void(const std::string&)>>> messageHandlers_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool running_ = false;  ///< Between OnEnable and OnDisable.
  std::uint8_t updateMask_ = kNoUpdates;
};

}  // namespace engine

namespace engine {

/// The per-frame calls that component class T overrides.
template <class T>
constexpr std::uint8_t UpdateMaskOf() {
  using Base = void (Component::*)();
  std::uint8_t mask = kNoUpdates;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Base>) mask |= kFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Update), Base>) mask |= kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Base>) mask |= kLateUpdate;
  return mask;
}

}  // namespace engine
