/*
 * Enters the sound types and then the platform's component classes into the engine's type
 * registry. The registered string is separate from the template argument, so renaming a class
 * leaves its registered name as it was, and a new component class needs its own line here.
 */
#include "game/platform/PlatformTypes.h"

#include "engine/core/ComponentTypes.h"
#include "game/platform/KivApplicationAndroidImp.h"
#include "game/platform/KivApplicationImp.h"
#include "game/platform/KivApplicationStandaloneImp.h"
#include "game/platform/KivMoreGame.h"
#include "game/platform/KivMoreGameView.h"
#include "game/platform/MD5Thread.h"
#include "game/sound/SoundTypes.h"

namespace game {

void RegisterPlatformTypes() {
  RegisterSoundTypes();
  engine::ComponentTypes::Register<KivApplicationAndroidImp>("KivApplicationAndroidImp");
  engine::ComponentTypes::Register<KivApplicationStandaloneImp>("KivApplicationStandaloneImp");
  engine::ComponentTypes::Register<KivApplicationImp>("KivApplicationImp");
  engine::ComponentTypes::Register<KivMoreGame>("KivMoreGame");
  engine::ComponentTypes::Register<KivMoreGameView>("KivMoreGameView");
  engine::ComponentTypes::Register<MD5Thread>("MD5Thread");
}

}  // namespace game
