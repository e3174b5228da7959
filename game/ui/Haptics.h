#pragma once

#include "game/platform/TapticImpactType.h"

namespace game {

/// The interface's way to the platform bridge's vibration: finds the bridge's object by its name
/// and asks it for a haptic tap (the bridge itself honours the vibration switch).
class Haptics {
 public:
  /// Asks the bridge for a tap of the strength; returns false when no bridge is loaded.
  static bool Impact(TapticImpactType type);
};

}  // namespace game
