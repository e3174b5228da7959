#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/RaycastHit.h"

#include <cstddef>
#include <vector>

namespace engine {

class Collider;

/// Ray casts against the colliders of the running scenes. Only colliders that are enabled, on
/// objects active in the hierarchy and not being destroyed are hit; they are kept in a list of
/// their own, so a cast never walks the scene tree.
class Physics {
 public:
  /// Every layer except "Ignore Raycast": what a cast tests unless told otherwise.
  static constexpr int kDefaultRaycastLayers = ~LayerMask::Bit(LayerMask::kIgnoreRaycastLayer);
  /// Every layer, "Ignore Raycast" included.
  static constexpr int kAllLayers = LayerMask::kEverything;

  /// The nearest collider of layerMask's layers that the ray enters within maxDistance; fills
  /// hit and returns true, or returns false and leaves hit alone.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      int layerMask = kDefaultRaycastLayers);
  /// True when the ray enters some collider of the layers within maxDistance.
  static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers);
  /// Every collider of the layers that the ray enters within maxDistance, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                            int layerMask = kDefaultRaycastLayers);
  /// The number of colliders that casts consider now.
  static std::size_t colliderCount();

 private:
  friend class Collider;
  static void Register(Collider* collider);
  static void Unregister(const Collider* collider);
};

}  // namespace engine
