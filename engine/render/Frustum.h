#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

/// The six planes of what a view-projection matrix sees (GL clip space: -w..w on every axis),
/// for leaving out drawables that cannot reach the screen.
class Frustum {
 public:
  /// The frustum of a view-projection matrix.
  explicit Frustum(const Matrix4x4& viewProjection);

  /// False only when the axis-aligned world box (centre and half-size) lies wholly outside a
  /// plane; a box near a corner may pass without being seen, never the other way round.
  bool MayContain(const Vector3& center, const Vector3& extents) const;

  /// The world-space half-size of a local box (centre and half-size) placed by a model matrix.
  static Vector3 WorldExtents(const Matrix4x4& model, const Vector3& localExtents);

 private:
  Vector4 planes_[6];  ///< a, b, c, d with a*x + b*y + c*z + d >= 0 inside.
};

}  // namespace engine
