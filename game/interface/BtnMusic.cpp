/*
 * Links the music button to the flag in KivUtils, keeping no copy here.
 */
#include "game/interface/BtnMusic.h"

#include "game/sound/KivUtils.h"

namespace game {

bool BtnMusic::ReadSwitch() const { return KivUtils::IsOpenMusicEffect(); }

void BtnMusic::FlipSwitch() { KivUtils::SetIsOpenMusicEffect(!KivUtils::IsOpenMusicEffect()); }

}  // namespace game
