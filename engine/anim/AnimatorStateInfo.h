#pragma once

#include <string>

namespace engine {

/// What a layer of an animator plays now.
struct AnimatorStateInfo {
  std::string name;      ///< The state's name ("" when nothing plays).
  std::string fullPath;  ///< "<layer name>.<state name>".
  float normalizedTime = 0.0f;  ///< Passes of the clip so far: 0.5 is halfway through the first.
  float length = 0.0f;          ///< Seconds of one pass at speed 1.
  float speed = 1.0f;           ///< The state's speed.
  bool loop = false;

  /// True for the state's name or its full path.
  bool IsName(const std::string& stateName) const { return !name.empty() && (stateName == name || stateName == fullPath); }
};

}  // namespace engine
