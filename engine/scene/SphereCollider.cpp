/*
 * Tests a ray against a sphere in world space, taking centre and radius from the transform at each
 * call.
 */
#include "engine/scene/SphereCollider.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace engine {

Vector3 SphereCollider::worldCenter() const { return transform()->TransformPoint(center_); }

float SphereCollider::worldRadius() const {
  const Vector3 scale = transform()->lossyScale();
  const float largest = std::fmax(std::abs(scale.x), std::fmax(std::abs(scale.y), std::abs(scale.z)));
  return std::abs(radius_) * largest;
}

Bounds SphereCollider::bounds() const {
  const float diameter = worldRadius() * 2.0f;
  return Bounds(worldCenter(), Vector3(diameter, diameter, diameter));
}

// Solves the quadratic for the nearer crossing, which needs a unit direction. With radius 1 at the
// origin and a ray from z = -3 along +z, outside is 8, along -3, discriminant 1 and t 2.
bool SphereCollider::Intersect(const Ray& ray, float& distance, Vector3& normal) const {
  const Vector3 center = worldCenter();
  const float radius = worldRadius();
  const Vector3 offset = ray.origin - center;
  const float outside = offset.sqrMagnitude() - radius * radius;
  // A ray starting inside never enters, so it does not hit.
  if (outside < 0.0f) return false;
  const float along = Vector3::Dot(offset, ray.direction);
  const float discriminant = along * along - outside;
  if (discriminant < 0.0f) return false;
  const float t = -along - std::sqrt(discriminant);
  if (t < 0.0f) return false;
  distance = t;
  // A zero radius would divide by zero here.
  normal = radius > 0.0f ? (ray.GetPoint(t) - center) / radius : -ray.direction;
  return true;
}

}  // namespace engine
