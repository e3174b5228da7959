/*
 * Answers ray casts by testing the ray against each collider on one shared list. The public
 * queries go through Cast, which filters the colliders and hands each hit to a callback: Raycast
 * keeps the nearest, RaycastAll gathers and sorts them. Colliders join and leave the list through
 * Register and Unregister.
 */
#include "engine/scene/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Collider.h"
#include "engine/scene/LiveComponents.h"

#include <algorithm>

namespace engine {
namespace {

// Built on first use, so a registration made during static start-up already finds a list.
LiveComponents<Collider>& Colliders() {
  static LiveComponents<Collider> colliders;
  return colliders;
}

// Calls found(hit) for every hit of the cast.
template <class Found>
void Cast(const Ray& ray, float maxDistance, int layerMask, Found&& found) {
  // A ray without a direction (made from a zero vector) points nowhere and hits nothing.
  if (ray.direction.sqrMagnitude() < 0.5f || !(maxDistance >= 0.0f)) return;
  Colliders().ForEach([&](Collider* collider) {
    if (!collider->isActiveAndEnabled() || collider->IsDestroying()) return;
    if (!LayerMask::Contains(layerMask, collider->gameObject()->layer())) return;
    RaycastHit hit;
    if (collider->Raycast(ray, hit, maxDistance)) found(hit);
  });
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  bool any = false;
  Cast(ray, maxDistance, layerMask, [&](const RaycastHit& candidate) {
    // The caller's hit may hold any distance, so the first candidate is taken unconditionally. On
    // a tie the earlier collider in the list stays.
    if (!any || candidate.distance < hit.distance) hit = candidate;
    any = true;
  });
  return any;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  RaycastHit ignored;
  return Raycast(ray, ignored, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  Cast(ray, maxDistance, layerMask, [&](const RaycastHit& hit) { hits.push_back(hit); });
  // A stable sort keeps list order at equal distances, so the first element agrees with what
  // Raycast picks.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::size_t Physics::colliderCount() { return Colliders().size(); }

void Physics::Register(Collider* collider) { Colliders().Add(collider); }

void Physics::Unregister(const Collider* collider) { Colliders().Remove(collider); }

}  // namespace engine
