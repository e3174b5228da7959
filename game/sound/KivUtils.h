#pragma once

#include <string>

namespace game {

/// The settings switches as the home panel's buttons read and write them. Each reads "is off"
/// (muted, or vibration switched off); the buttons write the negation of what they read.
class KivUtils {
 public:
  /// Whether the music is muted.
  static bool IsOpenMusicEffect();
  /// Flips the music mute switch (the value written is not used).
  static void SetIsOpenMusicEffect(bool value);
  /// Whether sound effects are muted.
  static bool IsOpenSoundEffect();
  /// Flips the effects mute switch (the value written is not used).
  static void SetIsOpenSoundEffect(bool value);
  /// Whether vibration is switched off ("is_vibrate_on" is 0; on by default).
  static bool IsOpenVibrateEffect();
  /// Stores 1 - value under "is_vibrate_on" and flushes the store.
  static void SetIsOpenVibrateEffect(bool value);

  /// A real-time throttle: true when no true answer was given for the key in the last seconds
  /// (always for a key's first call); each true answer is remembered.
  static bool CanClick(const std::string& key, float seconds);
};

}  // namespace game
