#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <memory>

namespace engine {

class AudioClip;

/// Plays a clip on its object: 2D, at a volume and pitch, once or looping, at once or after a
/// delay of game time. A source plays only while it is enabled and its object active; disabling
/// it, deactivating or destroying its object stops it. With playOnAwake it starts its clip each
/// time it becomes active.
class AudioSource final : public Component {
 public:
  /// The serialised fields: clip, loop, mute, volume, pitch, playOnAwake.
  static void DeclareFields(Fields& f);

  /// The clip played by Play.
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  /// Sets the clip; a different clip stops what the source is playing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  /// True when the clip starts again at its end.
  bool loop() const { return loop_; }
  /// Turns looping on or off, for the playing clip too.
  void SetLoop(bool loop);
  /// True when the source plays silently (its time still runs).
  bool mute() const { return mute_; }
  /// Mutes or unmutes at once.
  void SetMute(bool mute);
  /// Volume from 0 to 1.
  float volume() const { return volume_; }
  /// Sets the volume (clamped to 0-1), at once.
  void SetVolume(float volume);
  /// Playback speed factor: 2 plays an octave higher in half the time.
  float pitch() const { return pitch_; }
  /// Sets the pitch (clamped to 0.01-3), at once.
  void SetPitch(float pitch);
  /// True when the source plays its clip whenever it becomes active.
  bool playOnAwake() const { return playOnAwake_; }
  /// Sets whether the source plays its clip whenever it becomes active.
  void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

  /// Plays the clip from the beginning (again, if it was playing).
  void Play();
  /// Plays the clip from the beginning after seconds of game time; it counts as playing meanwhile.
  void PlayDelayed(float seconds);
  /// Plays another clip once beside the source's own, at the source's volume times volumeScale.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
  /// Stops the clip and any one-shots.
  void Stop();
  /// Holds the clip and one-shots where they are.
  void Pause();
  /// Resumes after Pause.
  void UnPause();
  /// True while the clip plays or waits for its delay; false while paused or stopped.
  bool isPlaying() const;
  /// Position in the playing clip, in seconds.
  float time() const;
  /// Moves the playing clip to a position, in seconds.
  void SetTime(float seconds);

  /// Plays the clip when playOnAwake is set.
  void OnEnable() override;
  /// Stops whatever the source plays.
  void OnDisable() override;

 private:
  void Refresh() const;

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1;
  float pitch_ = 1;
  bool playOnAwake_ = true;
};

}  // namespace engine
