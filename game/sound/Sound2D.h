#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
}

namespace game {

/// The game's one 2D sound player: a looping music source and a pool of effect sources on its
/// own object, with the music and effects mute switches. The application object adds it to
/// itself when it wakes; it lives for the whole run.
class Sound2D : public engine::Component {
 public:
  /// The player's state, kept for one engine run: a new run starts with no player, no sources and
  /// the switches still to be read.
  struct State {
    /// The one player (set when it wakes).
    engine::Ref<Sound2D> _instance;
    /// True until the effects mute switch was first read from the preference store.
    bool sFirstReadSoundEffectMute = true;
    /// Cached effects mute switch.
    bool sIsSoundEffectMute = false;
    /// True until the music mute switch was first read from the preference store.
    bool sFirstReadBackgroundMute = true;
    /// Cached music mute switch.
    bool sIsBackgroundMute = false;
    /// The music source, created on first use on the player's object.
    engine::Ref<engine::AudioSource> sAudioBackgroundSource;
    /// Clip path of the track now playing.
    std::string sLastClipResName;
    /// Effect sources on the player's object, reused when idle.
    std::vector<engine::Ref<engine::AudioSource>> sAudioEffectSourceBuffer;
    /// The source of each effect play still sounding, by play id.
    std::map<int, engine::Ref<engine::AudioSource>> sAudioEffectSources;
    /// The id of the latest effect play.
    int sAutomaticId = 0;
  };
  /// This run's state.
  static State& Run();

  /// Plays an effect clip on an idle effect source (a new one when all are busy); returns the
  /// play's id, or 0 when there is no player.
  static int PlayEffect(const std::string& clipPath, bool loop, float delay, float volume);
  /// Plays a clip as the looping music, fading its volume in from 0 over fade seconds; the track
  /// already playing is left alone.
  static void PlayBackground(const std::string& clipPath, float volume, float fade);
  /// Tweens the music's volume to volume over duration seconds.
  static void FadeBackground(float volume, float duration);
  /// The music source while it plays, else nullptr.
  static engine::AudioSource* GetBackground();
  /// Stops the music and forgets the track.
  static void StopBackground();

  /// Whether effects are muted (read once from the preference store, then cached).
  static bool IsSoundEffectMute();
  /// Mutes or unmutes effects, for the sounding ones too, and remembers it.
  static void SetSoundEffectMute(bool mute);
  /// Whether the music is muted (read once from the preference store, then cached).
  static bool IsBackgroundMute();
  /// Mutes or unmutes the music at once and remembers it.
  static void SetBackgroundMute(bool mute);

  /// Becomes the one player, starting with no sources and switches still to be read.
  void Awake() override;
  /// Drops the effect plays that have finished.
  void Update() override;

 private:
  static engine::AudioSource* IdleEffectSource(Sound2D& player);
  static engine::AudioSource* BackgroundSource(Sound2D& player);
  static void TweenVolume(engine::AudioSource* source, float volume, float duration);
  static Sound2D* Player(const char* operation);
};

}  // namespace game
