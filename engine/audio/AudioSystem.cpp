/*
 * Keeps one record per source that plays or waits, and turns the calls of sources into calls on
 * backend voices. Immediate plays and stops act at once, while delayed starts, the release of
 * finished voices and the listener's place and volume wait for Update, which the application's
 * audio hook runs. Records hold the id of their source rather than a pointer, so a source may be
 * destroyed while its record exists. Voice 0 means no voice, and a null backend_ means the system
 * was shut down and nothing more will sound.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/LoopbackAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

AudioSystem* AudioSystem::current_ = nullptr;

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

AudioSystem::~AudioSystem() {
  Shutdown();
  // The check keeps a replaced system that is destroyed late from clearing the pointer to its
  // successor.
  if (current_ == this) current_ = nullptr;
}

std::unique_ptr<AudioBackend> AudioSystem::MakeBackend(const AudioSettings& settings) {
  // Loopback is tested first, so it wins even when headless is set too. If it cannot open, the
  // silent backend follows, not the sound device.
  if (settings.loopback) {
    if (auto loopback = LoopbackAudioBackend::Open(settings.loopbackFrequency)) return loopback;
    Log::Warning("audio: no loopback device; sounds play silently");
  } else if (!settings.headless) {
    if (auto device = OpenAlBackend::OpenDevice()) return device;
    Log::Warning("audio: no sound device opened; sounds play silently");
  }
  return std::make_unique<NullAudioBackend>();
}

AudioSystem& AudioSystem::Install(Application& app, const AudioSettings& settings) {
  if (current_ != nullptr) {
    // Only one device context can be current, so the old output closes before the new opens.
    current_->Shutdown();
    // Removing the hook drops the shared_ptr held by its function and with it the owner of the old
    // system, so the old object must not be used after this line.
    app.RemoveHook(current_->hook_);
    current_ = nullptr;
  }
  std::shared_ptr<AudioSystem> system(new AudioSystem(MakeBackend(settings)));
  current_ = system.get();
  // The hook owns the system, so it lives exactly as long as the application's hooks.
  system->hook_ = app.AddHook(FramePhase::Audio, [system] { system->Update(); });
  return *system;
}

AudioSystem* AudioSystem::Find() { return current_; }

// The reference holds only until the next Install, which replaces the system, so callers fetch it
// anew for each call.
AudioSystem& AudioSystem::Instance() {
  if (current_ == nullptr) {
    Log::Info("audio: no audio system was installed; sounds play silently");
    Install(Application::Current(), {.headless = true});
  }
  return *current_;
}

bool AudioSystem::LoopbackAvailable() { return LoopbackAudioBackend::Available(); }

void AudioSystem::Shutdown() {
  // Install and the destructor may both come here for the same system; the second call ends at
  // this line.
  if (!backend_) return;
  // Voices must go back before backend_ is reset, because ReleaseAll can no longer release them
  // once it is null.
  for (Playback& playback : playbacks_) ReleaseAll(playback);
  playbacks_.clear();
  listeners_.clear();
  backend_.reset();
}

AudioBackendKind AudioSystem::backendKind() const { return backend_ ? backend_->kind() : AudioBackendKind::Null; }

// Heard from the next Update on, when PlaceListener passes the value to the backend.
void AudioSystem::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

std::vector<float> AudioSystem::TakeLoopbackOutput() {
  auto* loopback = dynamic_cast<LoopbackAudioBackend*>(backend_.get());
  return loopback ? loopback->TakeOutput() : std::vector<float>{};
}

int AudioSystem::loopbackFrequency() const {
  const auto* loopback = dynamic_cast<const LoopbackAudioBackend*>(backend_.get());
  return loopback ? loopback->frequency() : 0;
}

VoiceSettings AudioSystem::SettingsOf(const AudioSource& source, float volumeScale, bool loop) {
  VoiceSettings settings;
  // The product is clamped, so a scale above 1 can lift a quiet source but not exceed full gain:
  // volume 0.8 with scale 2 gives 1.6, which becomes 1. Muting only zeroes the gain, so the voice
  // keeps running.
  settings.gain = source.mute() ? 0.0f : std::clamp(source.volume() * volumeScale, 0.0f, 1.0f);
  settings.pitch = source.pitch();
  settings.loop = loop;
  return settings;
}

// The pointer leads into playbacks_, so adding or erasing a record makes it invalid.
AudioSystem::Playback* AudioSystem::PlaybackOf(const AudioSource& source) {
  for (Playback& playback : playbacks_) {
    if (playback.source == source.id()) return &playback;
  }
  return nullptr;
}

const AudioSystem::Playback* AudioSystem::PlaybackOf(const AudioSource& source) const {
  return const_cast<AudioSystem*>(this)->PlaybackOf(source);
}

AudioSystem::Playback& AudioSystem::Track(const AudioSource& source) {
  if (Playback* playback = PlaybackOf(source)) return *playback;
  playbacks_.push_back(Playback{.source = source.id()});
  return playbacks_.back();
}

void AudioSystem::StartNow(Playback& playback, const AudioSource& source) {
  // Cleared even if nothing can start, so that a waiting record whose clip is gone is not tried
  // again each frame; with voice 0 and no one-shots left, Update then drops it.
  playback.pending = false;
  if (!backend_ || !source.clip()) return;
  playback.voice = backend_->Start(source.clip(), SettingsOf(source, 1, source.loop()), 0);
}

// Empties the record but leaves it in playbacks_, so Update can call this while looping over the
// vector. Removing the record is up to the caller.
void AudioSystem::ReleaseAll(Playback& playback) {
  if (backend_) {
    if (playback.voice != 0) backend_->Release(playback.voice);
    for (const OneShot& shot : playback.oneShots) backend_->Release(shot.voice);
  }
  playback.voice = 0;
  playback.oneShots.clear();
  playback.pending = false;
  playback.paused = false;
}

void AudioSystem::Play(const AudioSource& source, double delay) {
  Playback& playback = Track(source);
  // Only the source's own clip is replaced; its one-shots play on.
  if (playback.voice != 0 && backend_) backend_->Release(playback.voice);
  playback.voice = 0;
  playback.paused = false;
  if (delay > 0) {
    playback.pending = true;
    playback.startAt = Time::timeAsDouble() + delay;
  } else {
    StartNow(playback, source);
  }
}

void AudioSystem::PlayOneShot(const AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!backend_) return;
  const VoiceId voice = backend_->Start(clip, SettingsOf(source, volumeScale, false), 0);
  // The record is made only after the voice has started, so a failed start leaves no empty record
  // to be counted by playingSources.
  if (voice != 0) Track(source).oneShots.push_back({voice, volumeScale});
}

void AudioSystem::Stop(const AudioSource& source) {
  Playback* playback = PlaybackOf(source);
  if (playback == nullptr) return;
  ReleaseAll(*playback);
  std::erase_if(playbacks_, [&](const Playback& p) { return p.source == source.id(); });
}

void AudioSystem::SetPaused(const AudioSource& source, bool paused) {
  Playback* playback = PlaybackOf(source);
  // A call that changes nothing must end here, because the shift of startAt below may happen only
  // once per change. With startAt 12 at game time 10, pausing leaves 2, and resuming at time 30
  // makes it 32.
  if (playback == nullptr || playback->paused == paused || !backend_) return;
  playback->paused = paused;
  // A waiting delay keeps what is left of it while paused.
  if (playback->pending) playback->startAt += paused ? -Time::timeAsDouble() : Time::timeAsDouble();
  if (playback->voice != 0) backend_->SetPaused(playback->voice, paused);
  for (const OneShot& shot : playback->oneShots) backend_->SetPaused(shot.voice, paused);
}

void AudioSystem::Refresh(const AudioSource& source) {
  Playback* playback = PlaybackOf(source);
  if (playback == nullptr || !backend_) return;
  if (playback->voice != 0) backend_->Apply(playback->voice, SettingsOf(source, 1, source.loop()));
  for (const OneShot& shot : playback->oneShots) {
    // Each one-shot keeps its own scale and is passed loop as false, so turning on looping for the
    // source does not make its one-shots repeat.
    backend_->Apply(shot.voice, SettingsOf(source, shot.volumeScale, false));
  }
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
  const Playback* playback = PlaybackOf(source);
  if (playback == nullptr || playback->paused || !backend_) return false;
  // Asks the backend as well, because a voice that has ended keeps its number until the next
  // Update releases it.
  return playback->pending || (playback->voice != 0 && !backend_->IsFinished(playback->voice));
}

double AudioSystem::Time(const AudioSource& source) const {
  const Playback* playback = PlaybackOf(source);
  return playback != nullptr && playback->voice != 0 && backend_ ? backend_->Position(playback->voice) : 0.0;
}

void AudioSystem::Seek(const AudioSource& source, double seconds) {
  const Playback* playback = PlaybackOf(source);
  if (playback != nullptr && playback->voice != 0 && backend_) backend_->Seek(playback->voice, seconds);
}

void AudioSystem::AddListener(const AudioListener& listener) {
  // Removing first avoids a duplicate and moves a listener that is activated again to the end, the
  // place that counts as latest.
  RemoveListener(listener);
  listeners_.emplace_back(const_cast<AudioListener*>(&listener));
}

void AudioSystem::RemoveListener(const AudioListener& listener) {
  std::erase_if(listeners_, [&](const Ref<AudioListener>& ref) { return ref.id() == listener.id(); });
}

void AudioSystem::PlaceListener() {
  // Listeners that are destroyed or inactive are dropped here too, so back() below is one that can
  // be used. With none left, the position is a default Vector3.
  std::erase_if(listeners_, [](const Ref<AudioListener>& ref) { return !ref || !ref->isActiveAndEnabled(); });
  const Vector3 position = listeners_.empty() ? Vector3{} : listeners_.back()->transform()->position();
  backend_->SetListener(volume_, position);
}

void AudioSystem::Update() {
  if (!backend_) return;
  const double now = Time::timeAsDouble();
  for (Playback& playback : playbacks_) {
    const AudioSource* source = Ref<AudioSource>::FromId(playback.source).get();
    if (source == nullptr || !source->isActiveAndEnabled() || source->IsDestroying()) {
      // The emptied record stays until the erase at the end of this method, since erasing here
      // would break the loop.
      ReleaseAll(playback);
      continue;
    }
    if (playback.pending && !playback.paused && now >= playback.startAt) StartNow(playback, *source);
  }
  // Comes before Advance, where the loopback backend renders, so this frame's sound already has
  // the current volume and position.
  PlaceListener();
  backend_->Advance(Time::state().unscaledDeltaTime);
  for (Playback& playback : playbacks_) {
    std::erase_if(playback.oneShots, [&](const OneShot& shot) {
      if (!backend_->IsFinished(shot.voice)) return false;
      // Released while the entry is being picked for removal, as its voice number is lost
      // afterwards.
      backend_->Release(shot.voice);
      return true;
    });
    if (playback.voice != 0 && backend_->IsFinished(playback.voice)) {
      backend_->Release(playback.voice);
      playback.voice = 0;
    }
  }
  // A paused clip still has its voice and a paused delay is still pending, so neither record is
  // dropped.
  std::erase_if(playbacks_, [](const Playback& p) { return p.voice == 0 && !p.pending && p.oneShots.empty(); });
}

}  // namespace engine
