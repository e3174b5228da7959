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

/// Component classes that the engine looks for on many objects every frame (the UI's graphics,
/// masks, groups and layout, the renderables) are declared kinds by specialising this to true
/// next to the class. Each kind gets a bit; a component learns once whether it is of a kind and
/// an object once whether it holds one, so those lookups cost no type discovery per frame.
template <class T>
inline constexpr bool kComponentKind = false;

namespace detail {
/// The next free kind bit, or 0 once all 64 are taken (lookups of later kinds use dynamic_cast).
std::uint64_t NextComponentKindBit();
}  // namespace detail

/// The bit of kind T, given on first use.
template <class T>
std::uint64_t ComponentKindBit() {
  static const std::uint64_t bit = detail::NextComponentKindBit();
  return bit;
}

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

  /// This component as a T, or nullptr; for kinds the answer is found once and kept.
  template <class T>
  T* As() {
    if constexpr (kComponentKind<T>) {
      static_assert(std::is_base_of_v<Component, T>, "a component kind is a component class");
      if (const std::uint64_t bit = ComponentKindBit<T>(); bit != 0) {
        if ((kindsKnown_ & bit) == 0) {
          kindsKnown_ |= bit;
          if (dynamic_cast<T*>(this) != nullptr) kindsHeld_ |= bit;
        }
        return (kindsHeld_ & bit) != 0 ? static_cast<T*>(this) : nullptr;
      }
    }
    return dynamic_cast<T*>(this);
  }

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
  std::uint64_t kindsKnown_ = 0;  ///< Kinds already asked about (see As).
  std::uint64_t kindsHeld_ = 0;   ///< Those of them this component is.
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
