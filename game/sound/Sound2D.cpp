#include "game/sound/Sound2D.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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
    cached = engine::PlayerPrefs::GetInt(key, 0) == 1;
  }
  return cached;
}

void WriteSwitch(bool& firstRead, bool& cached, const char* key, bool value) {
  engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
  firstRead = false;
  cached = value;
}

}  // namespace

engine::Ref<Sound2D> Sound2D::_instance;
bool Sound2D::sFirstReadSoundEffectMute = true;
bool Sound2D::sIsSoundEffectMute = false;
bool Sound2D::sFirstReadBackgroundMute = true;
bool Sound2D::sIsBackgroundMute = false;
engine::Ref<engine::AudioSource> Sound2D::sAudioBackgroundSource;
std::string Sound2D::sLastClipResName;
std::vector<engine::Ref<engine::AudioSource>> Sound2D::sAudioEffectSourceBuffer;
std::map<int, engine::Ref<engine::AudioSource>> Sound2D::sAudioEffectSources;
int Sound2D::sAutomaticId = 0;

void Sound2D::Awake() {
  // The sources and switches of an earlier player (an earlier run of the engine) are not ours.
  _instance = this;
  sFirstReadSoundEffectMute = true;
  sIsSoundEffectMute = false;
  sFirstReadBackgroundMute = true;
  sIsBackgroundMute = false;
  sAudioBackgroundSource.reset();
  sLastClipResName.clear();
  sAudioEffectSourceBuffer.clear();
  sAudioEffectSources.clear();
  sAutomaticId = 0;
}

void Sound2D::Update() {
  std::erase_if(sAudioEffectSources, [](const auto& entry) { return !entry.second || !entry.second->isPlaying(); });
}

Sound2D* Sound2D::Player(const char* operation) {
  Sound2D* player = _instance.get();
  if (player == nullptr) engine::Log::Error("Sound2D.{}: no sound player exists", operation);
  return player;
}

engine::AudioSource* Sound2D::IdleEffectSource(Sound2D& player) {
  std::erase_if(sAudioEffectSourceBuffer, [](const engine::Ref<engine::AudioSource>& s) { return !s; });
  for (const auto& source : sAudioEffectSourceBuffer) {
    if (!source->isPlaying()) return source.get();
  }
  auto* source = player.gameObject()->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  sAudioEffectSourceBuffer.emplace_back(source);
  return source;
}

int Sound2D::PlayEffect(const std::string& clipPath, bool loop, float delay, float volume) {
  Sound2D* player = Player("PlayEffect");
  if (player == nullptr) return 0;
  const int id = ++sAutomaticId;
  engine::AudioSource* source = IdleEffectSource(*player);
  sAudioEffectSources[id] = source;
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
  if (!sAudioBackgroundSource) {
    auto* source = player.gameObject()->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    sAudioBackgroundSource = source;
  }
  return sAudioBackgroundSource.get();
}

void Sound2D::PlayBackground(const std::string& clipPath, float volume, float fade) {
  Sound2D* player = Player("PlayBackground");
  if (player == nullptr) return;
  engine::AudioSource* source = BackgroundSource(*player);
  if (source->isPlaying() && sLastClipResName == clipPath) return;
  sLastClipResName = clipPath;
  source->SetClip(engine::Resources::Load<engine::AudioClip>(clipPath));
  source->SetLoop(true);
  source->SetMute(IsBackgroundMute());
  source->SetVolume(0);
  TweenVolume(source, volume, fade);
  source->Play();
}

void Sound2D::FadeBackground(float volume, float duration) {
  if (engine::AudioSource* source = sAudioBackgroundSource.get()) TweenVolume(source, volume, duration);
}

void Sound2D::TweenVolume(engine::AudioSource* source, float volume, float duration) {
  engine::Tweens::Kill(source);
  if (duration <= 0) {
    source->SetVolume(volume);
    return;
  }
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
  engine::AudioSource* source = sAudioBackgroundSource.get();
  return source != nullptr && source->isPlaying() ? source : nullptr;
}

void Sound2D::StopBackground() {
  if (engine::AudioSource* source = GetBackground()) source->Stop();
  sLastClipResName.clear();
}

bool Sound2D::IsSoundEffectMute() { return ReadSwitch(sFirstReadSoundEffectMute, sIsSoundEffectMute, kSoundEffectMuteKey); }

void Sound2D::SetSoundEffectMute(bool mute) {
  WriteSwitch(sFirstReadSoundEffectMute, sIsSoundEffectMute, kSoundEffectMuteKey, mute);
  for (const auto& source : sAudioEffectSourceBuffer) {
    if (source) source->SetMute(mute);
  }
}

bool Sound2D::IsBackgroundMute() { return ReadSwitch(sFirstReadBackgroundMute, sIsBackgroundMute, kBackgroundMuteKey); }

void Sound2D::SetBackgroundMute(bool mute) {
  WriteSwitch(sFirstReadBackgroundMute, sIsBackgroundMute, kBackgroundMuteKey, mute);
  if (sAudioBackgroundSource) sAudioBackgroundSource->SetMute(mute);
}

}  // namespace game
