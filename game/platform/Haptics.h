#pragma once

#include "game/platform/TapticImpactType.h"

namespace game {

/// The way of buttons, locks and maps to the platform bridge's vibration: asks the loaded bridge
/// for a haptic tap (the bridge itself honours the vibration switch).
class Haptics {
 public:
  /// Asks the bridge for a tap of the strength; returns false when no bridge is loaded.
  static bool Impact(TapticImpactType type);
};

}  // namespace game
