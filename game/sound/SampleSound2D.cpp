/*
 * Turns sound keys into playable clips and passes them to Sound2D, which holds all playback and
 * mute state. Both play calls go through the OnKey2Audio hook, so it has to be installed in the
 * current run before anything can sound. The remaining calls forward unchanged.
 */
#include "game/sound/SampleSound2D.h"

#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "game/sound/Sound2D.h"
#include "game/startup/SoundTemplate.h"

namespace game {
namespace {

constexpr const char* kNoHook = "必须做一个Key转audio信息的代理！";
constexpr const char* kNoRow = "确认音效配置表！key不存在";

}  // namespace

SampleSound2D::State& SampleSound2D::Run() {
  static engine::PerRun<State> state;
  return state.get();
}

int SampleSound2D::PlayEffect(const std::string& key) {
  if (key.empty()) {
    engine::Log::Error("音效Key为空。输入错误");
    return 0;
  }
  // The table is checked before the hook, so an unknown key ends with a warning and id 0 without
  // the hook being called.
  if (!SoundTemplate::Tem(key)) {
    engine::Log::Warning("{}{}", kNoRow, key);
    return 0;
  }
  const auto& toAudio = Run().OnKey2Audio;
  // An empty std::function throws when called, hence the test before use.
  if (!toAudio) {
    engine::Log::Error("{}", kNoHook);
    return 0;
  }
  const SoundClipInfo info = toAudio(key);
  return Sound2D::PlayEffect(info.ClipPath, info.IsLoop, info.Delay, info.volume);
}

void SampleSound2D::PlayBackground(const std::string& key, float fade) {
  const auto& toAudio = Run().OnKey2Audio;
  if (!toAudio) {
    engine::Log::Error("{}", kNoHook);
    return;
  }
  // Unlike PlayEffect, this does not look at the table itself; a missing row shows up as an empty
  // clip path in the hook's answer.
  const SoundClipInfo info = toAudio(key);
  // A key without a row has no clip to play; loading an empty path would only warn later.
  if (info.ClipPath.empty()) {
    engine::Log::Warning("{}{}", kNoRow, key);
    return;
  }
  Sound2D::PlayBackground(info.ClipPath, info.volume, fade);
}

void SampleSound2D::FadeBackground(float volume, float duration) { Sound2D::FadeBackground(volume, duration); }

engine::AudioSource* SampleSound2D::GetBackground() { return Sound2D::GetBackground(); }

void SampleSound2D::StopBackground() { Sound2D::StopBackground(); }

bool SampleSound2D::IsSoundEffectMute() { return Sound2D::IsSoundEffectMute(); }

void SampleSound2D::SetSoundEffectMute(bool mute) { Sound2D::SetSoundEffectMute(mute); }

bool SampleSound2D::IsBackgroundMute() { return Sound2D::IsBackgroundMute(); }

void SampleSound2D::SetBackgroundMute(bool mute) { Sound2D::SetBackgroundMute(mute); }

}  // namespace game
