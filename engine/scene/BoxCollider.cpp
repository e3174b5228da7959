/*
 * Computes a box's world bounds and its ray hits from a local centre and size. Bounds come from
 * moving the corners to world space; ray tests go the other way, bringing the ray into the box's
 * space. Both read the transform at the time of the call and cache nothing.
 */
#include "engine/scene/BoxCollider.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {
namespace {

float& Axis(Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
float Axis(const Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// Absolute values let a negative size act like a positive one. A negative half would make the
// parallel test in Intersect reject every ray.
Vector3 HalfSize(const Vector3& size) { return {std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f, std::abs(size.z) * 0.5f}; }

}  // namespace

Bounds BoxCollider::bounds() const {
  const Matrix4x4& toWorld = transform()->localToWorldMatrix();
  const Vector3 half = HalfSize(size_);
  // Starts from the centre, which lies inside the box anyway, so no outside point widens the
  // result.
  Bounds result(toWorld.MultiplyPoint3x4(center_), Vector3::zero());
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit of corner picks a side on one axis: 5 is binary 101, so +x, -y, +z.
    const Vector3 offset((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y, (corner & 4) ? half.z : -half.z);
    result.Encapsulate(toWorld.MultiplyPoint3x4(center_ + offset));
  }
  return result;
}

bool BoxCollider::Intersect(const Ray& ray, float& distance, Vector3& normal) const {
  // In the box's own space the box is axis-aligned. The local ray keeps the world ray's
  // parameter (its direction is not renormalised), so slab distances are world distances.
  Matrix4x4 toLocal;
  if (!transform()->localToWorldMatrix().TryInverse(toLocal)) return false;
  const Vector3 origin = toLocal.MultiplyPoint3x4(ray.origin) - center_;
  const Vector3 direction = toLocal.MultiplyVector(ray.direction);
  const Vector3 half = HalfSize(size_);

  float enter = -Mathf::Infinity;
  float exit = Mathf::Infinity;
  int enterAxis = -1;
  float enterSign = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    const float o = Axis(origin, axis);
    const float d = Axis(direction, axis);
    const float h = Axis(half, axis);
    // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
    // them, otherwise this axis sets no limit. Skipping also avoids dividing by almost zero.
    if (std::abs(d) < 1e-12f) {
      if (o < -h || o > h) return false;
      continue;
    }
    const float t1 = (-h - o) / d;
    const float t2 = (h - o) / d;
    const float nearT = std::fmin(t1, t2);
    exit = std::fmin(exit, std::fmax(t1, t2));
    // The last face entered is the one hit. For size 2 at the origin and a ray from z = -5 along
    // +z, t1 is 4 and t2 is 6, so the distance is 4 and the normal points to -z.
    if (nearT > enter) {
      enter = nearT;
      enterAxis = axis;
      enterSign = d > 0.0f ? -1.0f : 1.0f;
    }
  }
  // No hit when no axis gave a crossing, when the ray leaves one slab before entering another, or
  // when entry lies behind the origin. A ray starting inside the box therefore misses, and the
  // outputs stay untouched.
  if (enterAxis < 0 || enter > exit || enter < 0.0f) return false;

  Vector3 localNormal;
  Axis(localNormal, enterAxis) = enterSign;
  // Normals transform by the inverse transpose, so they stay perpendicular under uneven scale.
  normal = toLocal.Transpose().MultiplyVector(localNormal).normalized();
  distance = enter;
  return true;
}

}  // namespace engine
