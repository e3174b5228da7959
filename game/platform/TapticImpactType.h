#pragma once

namespace game {

/// Strength of a haptic tap.
enum class TapticImpactType {
  Light = 0,
  Medium = 1,
  Heavy = 2,
};

}  // namespace game
