/*
 * Hands a haptic tap to the platform bridge, looked up anew on each call; true means the request
 * was passed on.
 */
#include "game/platform/Haptics.h"

#include "game/platform/KivApplication.h"

#include "engine/core/Log.h"

namespace game {

bool Haptics::Impact(TapticImpactType type) {
  KivApplication* bridge = KivApplication::Find();
  if (bridge == nullptr) {
    engine::Log::Warning("Haptics: no platform bridge \"{}\" is loaded; no vibration", KivApplication::kObjectName);
    return false;
  }
  bridge->TapticImpact(type);
  return true;
}

}  // namespace game
