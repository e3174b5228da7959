/*
 * Looks the bridge up on each call, so no pointer is kept between calls. A missing object and one
 * lacking the component end alike, in a warning and false.
 */
#include "game/ui/Haptics.h"

#include "game/platform/KivApplication.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

bool Haptics::Impact(TapticImpactType type) {
  engine::GameObject* holder = engine::GameObject::Find(KivApplication::kObjectName);
  KivApplication* bridge = holder != nullptr ? holder->GetComponent<KivApplication>() : nullptr;
  if (bridge == nullptr) {
    engine::Log::Warning("Haptics: no platform bridge \"{}\" is loaded; no vibration", KivApplication::kObjectName);
    return false;
  }
  bridge->TapticImpact(type);
  return true;
}

}  // namespace game
