/*
 * Links the vibration button to the flag in KivUtils, keeping no copy here.
 */
#include "game/interface/BtnVibrate.h"

#include "game/sound/KivUtils.h"

namespace game {

bool BtnVibrate::ReadSwitch() const { return KivUtils::IsOpenVibrateEffect(); }

void BtnVibrate::FlipSwitch() { KivUtils::SetIsOpenVibrateEffect(!KivUtils::IsOpenVibrateEffect()); }

}  // namespace game
