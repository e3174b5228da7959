#pragma once

#include <optional>

namespace game {

/// Rounds single-precision values the way their text form is written: first to 7 significant
/// digits, then to a fixed number of decimals, both steps with halves away from zero.
class FloatDecimal {
 public:
  /// Magnitudes from this many whole units up are out of range (10^36).
  static constexpr int MaxPowerOfTen = 36;

  /// The rounded value scaled by 10^decimals (decimals is 0 or 1), so 2.25f with one decimal is 23;
  /// none when the value is not finite or its rounded magnitude reaches 10^36.
  static std::optional<__int128> Round(float value, int decimals);
};

}  // namespace game
