#pragma once

namespace game {

/// Small helpers shared by the game's clocks.
class SKTools {
 public:
  /// Seconds, with fraction, from 1970-01-01 00:00:00 to the device's local date and time now
  /// (local wall-clock time, not UTC), so moving the device clock moves every timed action.
  static double GetCurrentTime();
};

}  // namespace game
