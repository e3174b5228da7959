#include "engine/math/Bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  const float lo[3] = {center.x - extents.x, center.y - extents.y, center.z - extents.z};
  const float hi[3] = {center.x + extents.x, center.y + extents.y, center.z + extents.z};
  const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float direction[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  // Slab test: the ray is inside the box where it is inside all three pairs of planes.
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    if (direction[axis] == 0.0f) {
      // Parallel to this slab: a miss unless the origin already lies between its planes.
      if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
      continue;
    }
    const float t1 = (lo[axis] - origin[axis]) / direction[axis];
    const float t2 = (hi[axis] - origin[axis]) / direction[axis];
    enter = std::max(enter, std::min(t1, t2));
    exit = std::min(exit, std::max(t1, t2));
  }
  if (exit < enter || exit < 0.0f) return false;
  distance = std::max(enter, 0.0f);
  return true;
}

}  // namespace engine
