/*
 * Takes six clip planes from a view-projection matrix and tests world boxes against them by
 * comparing centre distance with the box's reach along each plane's normal; the planes stay
 * unnormalised, as only the sign counts.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

Frustum::Frustum(const Matrix4x4& m) {
  // Each plane is the last row of the matrix plus or minus one of the first three.
  const auto row = [&m](int r) { return Vector4(m(r, 0), m(r, 1), m(r, 2), m(r, 3)); };
  const Vector4 w = row(3);
  for (int axis = 0; axis < 3; ++axis) {
    const Vector4 r = row(axis);
    planes_[axis * 2] = Vector4(w.x + r.x, w.y + r.y, w.z + r.z, w.w + r.w);
    planes_[axis * 2 + 1] = Vector4(w.x - r.x, w.y - r.y, w.z - r.z, w.w - r.w);
  }
}

bool Frustum::MayContain(const Vector3& center, const Vector3& extents) const {
  for (const Vector4& p : planes_) {
    const float distance = p.x * center.x + p.y * center.y + p.z * center.z + p.w;
    const float reach = std::fabs(p.x) * extents.x + std::fabs(p.y) * extents.y + std::fabs(p.z) * extents.z;
    // For plane (1, 0, 0, 1), a box at x = -3 with half-size 1 gives -2 + 1 = -1 and is rejected.
    if (distance + reach < 0) return false;
  }
  return true;
}

Vector3 Frustum::WorldExtents(const Matrix4x4& model, const Vector3& e) {
  const auto axis = [&](int r) {
    return std::fabs(model(r, 0)) * e.x + std::fabs(model(r, 1)) * e.y + std::fabs(model(r, 2)) * e.z;
  };
  return {axis(0), axis(1), axis(2)};
}

}  // namespace engine
