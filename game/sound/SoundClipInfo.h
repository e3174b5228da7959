#pragma once

#include <string>

namespace game {

/// What a sound key plays: the clip's resource path, whether it loops, the delay before it
/// starts and its volume.
struct SoundClipInfo {
  /// Resource path of the audio clip; empty when the key has no sound.
  std::string ClipPath;
  /// Whether the clip starts again at its end.
  bool IsLoop = false;
  /// Seconds of game time before the clip starts.
  float Delay = 0.0f;
  /// Volume from 0 to 1.
  float volume = 1.0f;
};

}  // namespace game
