/*
 * Plays effects from a growing pool of audio sources and music from one dedicated source, all
 * added to the player's own object. The static calls work on per-run state that Awake resets, so
 * playing needs a player that has woken. Effect plays are tracked by id until Update finds them
 * finished, while their sources stay in the pool for reuse. Mute switches are cached from the
 * preference store and applied to the sources directly.
 */
#include "game/sound/Sound2D.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/resources/Resources.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace game {
namespace {

constexpr const char* kSoundEffectMuteKey = "IsSoundEffectMute";
constexpr const char* kBackgroundMuteKey = "IsBackgroundMute";

bool ReadSwitch(bool& firstRead, bool& cached, const char* key) {
  if (firstRead) {
    firstRead = false;
    // Only a stored 1 counts as muted; a missing key reads as 0, so sound is on by default.
    cached = engine::PlayerPrefs::GetInt(key, 0) == 1;
  }
  return cached;
}

void WriteSwitch(bool& firstRead, bool& cached, const char* key, bool value) {
  engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
  // A written value also counts as read, so a later ReadSwitch returns the cache without going to
  // the store.
  firstRead = false;
  cached = value;
}

}  // namespace

Sound2D::State& Sound2D::Run() {
  static engine::PerRun<State> state;
  return state.get();
}

void Sound2D::Awake() {
  // A player made again in the same run starts afresh too.
  State& s = Run();
  // The reset must precede the next line, since it clears _instance as well.
  s = State{};
  s._instance = this;
}

void Sound2D::Update() {
  // This forgets only the play ids; the sources themselves remain in sAudioEffectSourceBuffer.
  std::erase_if(Run().sAudioEffectSources, [](const auto& entry) { return !entry.second || !entry.second->isPlaying(); });
}

Sound2D* Sound2D::Player(const char* operation) {
  Sound2D* player = Run()._instance.get();
  if (player == nullptr) engine::Log::Error("Sound2D.{}: no sound player exists", operation);
  return player;
}

engine::AudioSource* Sound2D::IdleEffectSource(Sound2D& player) {
  State& s = Run();
  // Removing entries whose source is gone lets the loop below dereference each one without a
  // check.
  std::erase_if(s.sAudioEffectSourceBuffer, [](const engine::Ref<engine::AudioSource>& held) { return !held; });
  for (const auto& source : s.sAudioEffectSourceBuffer) {
    if (!source->isPlaying()) return source.get();
  }
  auto* source = player.gameObject()->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  s.sAudioEffectSourceBuffer.emplace_back(source);
  return source;
}

int Sound2D::PlayEffect(const std::string& clipPath, bool loop, float delay, float volume) {
  State& s = Run();
  Sound2D* player = Player("PlayEffect");
  if (player == nullptr) return 0;
  // Incrementing first makes the run's first id 1, which keeps 0 free to mean that nothing played.
  const int id = ++s.sAutomaticId;
  engine::AudioSource* source = IdleEffectSource(*player);
  s.sAudioEffectSources[id] = source;
  // A pooled source still carries its previous play's settings, so clip, loop, mute and volume are
  // all set again before it starts.
  source->SetClip(engine::Resources::Load<engine::AudioClip>(clipPath));
  source->SetLoop(loop);
  source->SetMute(IsSoundEffectMute());
  source->SetVolume(volume);
  source->SetPlayOnAwake(false);
  if (delay > 0) {
    source->PlayDelayed(delay);
  } else {
    source->Play();
  }
  return id;
}

engine::AudioSource* Sound2D::BackgroundSource(Sound2D& player) {
  State& s = Run();
  // Also true when an earlier source has been destroyed, in which case a new one replaces it.
  if (!s.sAudioBackgroundSource) {
    auto* source = player.gameObject()->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    s.sAudioBackgroundSource = source;
  }
  return s.sAudioBackgroundSource.get();
}

void Sound2D::PlayBackground(const std::string& clipPath, float volume, float fade) {
  State& s = Run();
  Sound2D* player = Player("PlayBackground");
  if (player == nullptr) return;
  engine::AudioSource* source = BackgroundSource(*player);
  // Returning here also skips volume and fade, so asking for the playing track with another volume
  // changes nothing; FadeBackground does that.
  if (source->isPlaying() && s.sLastClipResName == clipPath) return;
  s.sLastClipResName = clipPath;
  source->SetClip(engine::Resources::Load<engine::AudioClip>(clipPath));
  source->SetLoop(true);
  source->SetMute(IsBackgroundMute());
  // Has to come before TweenVolume, which sets the target volume at once when fade is 0 or less;
  // the other order would leave such music silent.
  source->SetVolume(0);
  TweenVolume(source, volume, fade);
  source->Play();
}

void Sound2D::FadeBackground(float volume, float duration) {
  if (engine::AudioSource* source = Run().sAudioBackgroundSource.get()) TweenVolume(source, volume, duration);
}

void Sound2D::TweenVolume(engine::AudioSource* source, float volume, float duration) {
  // Ends the fade still running on this source, so that two tweens don't write its volume. It
  // finds that fade through the SetTarget call below.
  engine::Tweens::Kill(source);
  if (duration <= 0) {
    source->SetVolume(volume);
    return;
  }
  // The callbacks test this Ref because the source may be destroyed while the fade runs.
  engine::Ref<engine::AudioSource> handle(source);
  engine::Tween::To(
      [handle] { return handle ? handle->volume() : 0.0f; },
      [handle](float v) {
        if (handle) handle->SetVolume(v);
      },
      volume, duration)
      .SetTarget(source);
}

engine::AudioSource* Sound2D::GetBackground() {
  engine::AudioSource* source = Run().sAudioBackgroundSource.get();
  return source != nullptr && source->isPlaying() ? source : nullptr;
}

void Sound2D::StopBackground() {
  if (engine::AudioSource* source = GetBackground()) source->Stop();
  Run().sLastClipResName.clear();
}

bool Sound2D::IsSoundEffectMute() {
  State& s = Run();
  return ReadSwitch(s.sFirstReadSoundEffectMute, s.sIsSoundEffectMute, kSoundEffectMuteKey);
}

void Sound2D::SetSoundEffectMute(bool mute) {
  State& s = Run();
  WriteSwitch(s.sFirstReadSoundEffectMute, s.sIsSoundEffectMute, kSoundEffectMuteKey, mute);
  // Goes through the whole pool rather than the tracked plays, so idle sources are switched too.
  for (const auto& source : s.sAudioEffectSourceBuffer) {
    if (source) source->SetMute(mute);
  }
}

bool Sound2D::IsBackgroundMute() {
  State& s = Run();
  return ReadSwitch(s.sFirstReadBackgroundMute, s.sIsBackgroundMute, kBackgroundMuteKey);
}

void Sound2D::SetBackgroundMute(bool mute) {
  State& s = Run();
  WriteSwitch(s.sFirstReadBackgroundMute, s.sIsBackgroundMute, kBackgroundMuteKey, mute);
  // Without a music source only the switch is stored; PlayBackground applies it when it starts a
  // track.
  if (s.sAudioBackgroundSource) s.sAudioBackgroundSource->SetMute(mute);
}

}  // namespace game
