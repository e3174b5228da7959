#pragma once

#include "game/sound/SoundClipInfo.h"

#include <functional>
#include <string>

namespace engine {
class AudioSource;
}

namespace game {

/// The game's sound front: effects and music by key of the sound table, through the hooks that
/// start-up installs, played by the Sound2D player.
class SampleSound2D {
 public:
  /// The hooks of one engine run: a new run has none until start-up installs them.
  struct State {
    /// Maps a sound key to its clip path, loop flag, delay and volume.
    std::function<SoundClipInfo(const std::string& key)> OnKey2Audio;
    /// Maps a sound key to its clip path.
    std::function<std::string(const std::string& key)> OnKey2AudioNoParam;
  };
  /// This run's hooks.
  static State& Run();

  /// Plays the key's effect; returns the play's id, or 0 when nothing plays (the reason is logged).
  static int PlayEffect(const std::string& key);
  /// Plays the key's clip as the looping music, fading in over fade seconds.
  static void PlayBackground(const std::string& key, float fade);
  /// Tweens the music's volume to volume over duration seconds.
  static void FadeBackground(float volume, float duration);
  /// The music source while it plays, else nullptr.
  static engine::AudioSource* GetBackground();
  /// Stops the music and forgets the track, so that the next request starts it again.
  static void StopBackground();

  /// Whether effects are muted.
  static bool IsSoundEffectMute();
  /// Mutes or unmutes effects at once and remembers it.
  static void SetSoundEffectMute(bool mute);
  /// Whether the music is muted.
  static bool IsBackgroundMute();
  /// Mutes or unmutes the music at once and remembers it.
  static void SetBackgroundMute(bool mute);
};

}  // namespace game
