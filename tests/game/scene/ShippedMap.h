#pragma once
// A shipped level map built and started the way the game scene starts one, for the tests that
// play real maps through their level camera.
#include "game/locks/CubeLockTypes.h"
#include "game/locks/LockTypes.h"
#include "game/locks/PasswordLockTypes.h"
#include "game/locks/WireLockTypes.h"
#include "game/scene/MapControl.h"
#include "game/scene/MapTypes.h"
#include "game/startup/MapTemplate.h"

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Prefab.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/ResourceTypes.h"
#include "engine/resources/Resources.h"
#include "engine/scene/PhysicsTypes.h"
#include "engine/scene/RenderableTypes.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiTypes.h"

#include <functional>
#include <memory>
#include <string>

namespace game::testing {

/// Registers what a shipped map is made of: the engine's renderables and textures, colliders,
/// animators and interface, every lock kind and the map.
inline void RegisterMapContentTypes() {
  engine::RegisterResourceTypes();
  engine::RegisterRenderTypes();
  engine::RegisterRenderableTypes();
  engine::RegisterPhysicsTypes();
  engine::RegisterAnimTypes();
  engine::RegisterUiTypes();
  RegisterLockTypes();
  RegisterPasswordLockTypes();
  RegisterWireLockTypes();
  RegisterCubeLockTypes();
  RegisterMapTypes();
}

/// The map of a row built from its template and started; prepare (may be empty) sees the map
/// before play begins. None when the template is missing.
inline MapControl* StartShippedMap(const std::shared_ptr<const MapTemplate>& row,
                                   const std::function<void(MapControl&)>& prepare = {}) {
  if (!row) return nullptr;
  const auto prefab = engine::Resources::Load<engine::Prefab>("Entities/Prefabs/Map/" + row->LevelPrefab);
  engine::GameObject* root = prefab ? prefab->Instantiate() : nullptr;
  MapControl* map = root != nullptr ? root->GetComponent<MapControl>() : nullptr;
  if (map == nullptr) return nullptr;
  map->temp_Map = row;
  if (prepare) prepare(*map);
  map->StartGame();
  return map;
}

/// Runs frames until the safe has dropped in and waits for the player; false when it never did.
inline bool WaitForTheSafe(engine::testing::Harness& harness, MapControl* map) {
  engine::Ref<MapControl> alive(map);
  return harness.StepUntil([&] { return alive && alive->an_Box->GetCurrentAnimatorStateInfo().name == "Wait"; }, 10.0);
}

}  // namespace game::testing
