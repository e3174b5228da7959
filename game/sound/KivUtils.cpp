/*
 * Backs the settings buttons with inverted switches and throttles repeated clicks. Music and
 * effects state lives in Sound2D, vibration goes straight to the preference store, and click times
 * are kept in memory for one engine run.
 */
#include "game/sound/KivUtils.h"

#include "engine/core/PerRun.h"
#include "engine/core/Time.h"
#include "engine/services/PlayerPrefs.h"
#include "game/sound/Sound2D.h"

#include <map>

namespace game {
namespace {

constexpr const char* kVibrateKey = "is_vibrate_on";

// Real time of the last true answer per key, for one engine run.
std::map<std::string, float>& LastClicks() {
  static engine::PerRun<std::map<std::string, float>> clicks;
  return clicks.get();
}

}  // namespace

bool KivUtils::IsOpenMusicEffect() { return Sound2D::IsBackgroundMute(); }

void KivUtils::SetIsOpenMusicEffect(bool /*value*/) { Sound2D::SetBackgroundMute(!Sound2D::IsBackgroundMute()); }

bool KivUtils::IsOpenSoundEffect() { return Sound2D::IsSoundEffectMute(); }

void KivUtils::SetIsOpenSoundEffect(bool /*value*/) { Sound2D::SetSoundEffectMute(!Sound2D::IsSoundEffectMute()); }

bool KivUtils::IsOpenVibrateEffect() { return engine::PlayerPrefs::GetInt(kVibrateKey, 1) == 0; }

void KivUtils::SetIsOpenVibrateEffect(bool value) {
  // The flag means "off", so true is stored as 0.
  engine::PlayerPrefs::SetInt(kVibrateKey, value ? 0 : 1);
  engine::PlayerPrefs::Save();
}

bool KivUtils::CanClick(const std::string& key, float seconds) {
  const float now = engine::Time::realtimeSinceStartup();
  // Inserts only when the key is new; otherwise it yields the stored time unchanged.
  auto [it, first] = LastClicks().try_emplace(key, now);
  if (first) return true;
  // A refused click leaves the stored time alone, so it does not prolong the wait: with 0.5
  // seconds and a click accepted at 10.0, 10.3 is refused and 10.6 accepted.
  if (now - it->second < seconds) return false;
  it->second = now;
  return true;
}

}  // namespace game
