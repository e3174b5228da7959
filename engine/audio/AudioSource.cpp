/*
 * Holds a source's settings and hands every playing request to the AudioSystem, which keeps the
 * voices and the playing state. The two play routes use Instance, which installs a silent system
 * if there is none; the other calls use Find and do nothing, or return false or 0, without one.
 * Setters store the value first and then call Refresh, because the system reads the settings back
 * from the source.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

void AudioSource::DeclareFields(Fields& f) {
  f.Add("clip", &AudioSource::clip_).Add("loop", &AudioSource::loop_).Add("mute", &AudioSource::mute_);
  f.Add("volume", &AudioSource::volume_).Add("pitch", &AudioSource::pitch_);
  f.Add("playOnAwake", &AudioSource::playOnAwake_);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again leaves it playing; a different one also ends the one-shots, since
  // Stop covers both.
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  Refresh();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  Refresh();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  Refresh();
}

void AudioSource::SetPitch(float pitch) {
  // The lower bound stays above zero, so a playing clip always moves forward and can reach its
  // end.
  pitch_ = std::clamp(pitch, 0.01f, 3.0f);
  Refresh();
}

void AudioSource::Refresh() const {
  if (AudioSystem* system = AudioSystem::Find()) system->Refresh(*this);
}

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float seconds) {
  if (!isActiveAndEnabled()) {
    Log::Warning("the audio source on '{}' is not active and cannot play", gameObject()->name());
    return;
  }
  if (!clip_) {
    Log::Warning("the audio source on '{}' has no clip to play", gameObject()->name());
    return;
  }
  // A negative delay becomes 0, which starts the clip at once.
  AudioSystem::Instance().Play(*this, std::max(0.0f, seconds));
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  // Unlike PlayDelayed this gives up without a warning. The source's own clip is not needed, so a
  // source without one can still play one-shots.
  if (!isActiveAndEnabled() || !clip) return;
  AudioSystem::Instance().PlayOneShot(*this, clip, volumeScale);
}

void AudioSource::Stop() {
  if (AudioSystem* system = AudioSystem::Find()) system->Stop(*this);
}

void AudioSource::Pause() {
  if (AudioSystem* system = AudioSystem::Find()) system->SetPaused(*this, true);
}

void AudioSource::UnPause() {
  if (AudioSystem* system = AudioSystem::Find()) system->SetPaused(*this, false);
}

bool AudioSource::isPlaying() const {
  const AudioSystem* system = AudioSystem::Find();
  return system != nullptr && system->IsPlaying(*this);
}

float AudioSource::time() const {
  const AudioSystem* system = AudioSystem::Find();
  return system == nullptr ? 0.0f : static_cast<float>(system->Time(*this));
}

void AudioSource::SetTime(float seconds) {
  // Works only once a voice exists: during a delay the call is ignored and the clip still starts
  // at its beginning.
  if (AudioSystem* system = AudioSystem::Find()) system->Seek(*this, seconds);
}

void AudioSource::OnEnable() {
  // The clip check spares a source used only for one-shots the warning that Play would log.
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
