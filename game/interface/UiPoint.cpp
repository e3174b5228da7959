/*
 * Finds the root canvas by name and converts a screen point in two steps, screen to world and then
 * world to the element's local space, keeping x and y. A missing canvas or element skips its own
 * step, not the whole conversion.
 */
#include "game/interface/UiPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace game {

engine::Canvas* UiPoint::RootCanvas() {
  engine::GameObject* holder = engine::GameObject::Find("Canvas");
  return holder != nullptr ? holder->GetComponent<engine::Canvas>() : nullptr;
}

engine::Vector2 UiPoint::ScreenToLocal(const engine::Canvas* canvas, const engine::Transform* space,
                                       engine::Vector2 screenPoint) {
  const engine::Vector3 world =
      canvas != nullptr ? canvas->ScreenToWorldPoint(screenPoint) : engine::Vector3(screenPoint.x, screenPoint.y, 0);
  if (space == nullptr) return engine::Vector2(world.x, world.y);
  const engine::Vector3 local = space->InverseTransformPoint(world);
  return engine::Vector2(local.x, local.y);
}

}  // namespace game
