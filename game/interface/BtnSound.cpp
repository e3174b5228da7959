/*
 * Links the effects button to the flag in KivUtils, keeping no copy here.
 */
#include "game/interface/BtnSound.h"

#include "game/sound/KivUtils.h"

namespace game {

bool BtnSound::ReadSwitch() const { return KivUtils::IsOpenSoundEffect(); }

void BtnSound::FlipSwitch() { KivUtils::SetIsOpenSoundEffect(!KivUtils::IsOpenSoundEffect()); }

}  // namespace game
