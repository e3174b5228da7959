#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

/// Where a ray met a collider. The pointers are valid for the frame of the cast; hold a Ref to
/// keep any of them longer.
struct RaycastHit {
  /// The collider hit.
  Collider* collider = nullptr;
  /// The object of that collider.
  GameObject* gameObject = nullptr;
  /// The transform of that object.
  Transform* transform = nullptr;
  /// The world point where the ray entered the collider.
  Vector3 point;
  /// The outward unit normal of the surface there.
  Vector3 normal;
  /// The distance from the ray's origin to the point.
  float distance = 0.0f;
};

}  // namespace engine
