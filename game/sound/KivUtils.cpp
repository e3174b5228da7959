#include "game/sound/KivUtils.h"

#include "engine/services/PlayerPrefs.h"
#include "game/sound/Sound2D.h"

namespace game {
namespace {

constexpr const char* kVibrateKey = "is_vibrate_on";

}  // namespace

bool KivUtils::IsOpenMusicEffect() { return Sound2D::IsBackgroundMute(); }

void KivUtils::SetIsOpenMusicEffect(bool /*value*/) { Sound2D::SetBackgroundMute(!Sound2D::IsBackgroundMute()); }

bool KivUtils::IsOpenSoundEffect() { return Sound2D::IsSoundEffectMute(); }

void KivUtils::SetIsOpenSoundEffect(bool /*value*/) { Sound2D::SetSoundEffectMute(!Sound2D::IsSoundEffectMute()); }

bool KivUtils::IsOpenVibrateEffect() { return engine::PlayerPrefs::GetInt(kVibrateKey, 1) == 0; }

void KivUtils::SetIsOpenVibrateEffect(bool value) {
  engine::PlayerPrefs::SetInt(kVibrateKey, value ? 0 : 1);
  engine::PlayerPrefs::Save();
}

}  // namespace game
