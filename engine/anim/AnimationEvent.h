#pragma once

#include <string>

namespace engine {

/// A moment of a clip at which the animator calls a method by name, with a string, on the
/// components of its object (handlers registered with Component::OnMessage).
struct AnimationEvent {
  float time = 0.0f;             ///< Seconds from the clip's start.
  std::string functionName;      ///< The message name.
  std::string stringParameter;   ///< The message's argument.

  friend bool operator==(const AnimationEvent& a, const AnimationEvent& b) = default;
};

}  // namespace engine
