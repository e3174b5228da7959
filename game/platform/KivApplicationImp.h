#pragma once

#if defined(__ANDROID__)
#include "game/platform/KivApplicationAndroidImp.h"
#else
#include "game/platform/KivApplicationStandaloneImp.h"
#endif

namespace game {

/// The bridge of the platform being built, which the game's application object derives from:
/// the Android bridge on Android, the desktop one elsewhere. It adds nothing of its own.
#if defined(__ANDROID__)
class KivApplicationImp : public KivApplicationAndroidImp {};
#else
class KivApplicationImp : public KivApplicationStandaloneImp {};
#endif

}  // namespace game
