#pragma once

#include "engine/anim/StateMachineBehaviour.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

/// The registry of state behaviour types by the names controllers use for them.
class StateMachineBehaviours {
 public:
  using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

  /// Registers T (a StateMachineBehaviour) under name; registering again replaces it.
  template <class T>
  static void Register(const std::string& name) {
    Register(name, [] { return std::make_unique<T>(); });
  }
  /// Registers a factory under name.
  static void Register(const std::string& name, Factory factory);
  /// True when a type of that name is registered.
  static bool Has(const std::string& name);
  /// A new behaviour of that name, or nullptr when none is registered.
  static std::unique_ptr<StateMachineBehaviour> Create(const std::string& name);
};

}  // namespace engine
