#pragma once

#include "engine/math/Vector3.h"

namespace engine {

/// A half-line from an origin along a unit direction.
struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward();

  /// A ray from the world origin along +z.
  Ray() = default;
  /// A ray from origin along direction, which is normalised here.
  Ray(const Vector3& origin, const Vector3& direction) : origin(origin), direction(direction.normalized()) {}

  /// The point distance units along the ray.
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
