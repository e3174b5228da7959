#pragma once

#include <array>
#include <string>

namespace game {

/// The hall's three timed boosts, kept as timed actions of the archive: they run for the seconds
/// that advertisements bought, stack by extending the time left, and keep running across scenes
/// and while the game is closed.
class Boosts {
 public:
  static constexpr const char* kDoubleTime = "DoubleTime";
  static constexpr const char* kDoubleSpeed = "DoubleSpeed";
  static constexpr const char* kDoubleEarnings = "DoubleEarnings";
  /// The three boosts in their order on the boost panel.
  static constexpr std::array<const char*, 3> kNames{kDoubleTime, kDoubleSpeed, kDoubleEarnings};

  /// Whether the boost runs now.
  static bool IsRunning(const std::string& name);
  /// Number of boosts running now, 0 to 3.
  static int Running();
  /// The combined multiplier shown to the player: 2 x the boosts running (0, 2, 4 or 6).
  static int Multiplier();
  /// Seconds one advertisement buys of the boost (the settings' value; 0 for an unknown name).
  static int AdSeconds(const std::string& name);
  /// Adds one advertisement's worth of seconds to the boost.
  static void Grant(const std::string& name);
  /// Whole seconds the boost has left.
  static int SecondsLeft(const std::string& name);
  /// Seconds as "MM:SS", the minutes part of the duration only (3700 s reads "01:40").
  static std::string TimeText(int seconds);
};

}  // namespace game
