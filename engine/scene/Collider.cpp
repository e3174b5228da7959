/*
 * Turns a shape's own ray intersection into a filled-in hit record, and keeps the collider
 * registered with Physics while it is enabled.
 */
#include "engine/scene/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Physics.h"

namespace engine {

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  float distance = 0.0f;
  Vector3 normal;
  // Nothing is written to hit before this test passes, so a miss leaves the caller's record as it
  // was.
  if (!Intersect(ray, distance, normal) || distance > maxDistance) return false;
  hit.collider = this;
  hit.gameObject = gameObject();
  hit.transform = transform();
  hit.point = ray.GetPoint(distance);
  hit.normal = normal;
  hit.distance = distance;
  return true;
}

void Collider::OnEnable() { Physics::Register(this); }

void Collider::OnDisable() { Physics::Unregister(this); }

}  // namespace engine
