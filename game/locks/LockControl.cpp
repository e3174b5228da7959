/*
 * Turns the engine's Start and Update calls into StartLock and UpdateLock, and hands a lock's
 * success to its map.
 */
#include "game/locks/LockControl.h"

#include "game/platform/Haptics.h"
#include "game/startup/GameSetting.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void LockControl::DeclareFields(engine::Fields& f) {
  f.Add("f_Time", &LockControl::f_Time);
}

void LockControl::Start() { StartLock(); }

void LockControl::Update() { UpdateLock(); }

void LockControl::OnUnlock(std::function<void()> callback) {
  if (b_Unlocked) return;
  // Set before the map is called, so a nested OnUnlock returns at once. Without a map it stays set
  // and callback is dropped without running.
  b_Unlocked = true;
  if (MapControlBase* map = sMapControl.get()) {
    map->OnUnlock(std::move(callback));
  } else {
    engine::Log::Warning("LockControl \"{}\": opened without a level map", gameObject()->name());
  }
}

void LockControl::TapticImpact(TapticImpactType type) {
  Haptics::Impact(type);
}

const GameSetting& LockControl::Settings() {
  return GameSetting::Get();
}

}  // namespace game
