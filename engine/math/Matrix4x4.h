#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

/// A 4x4 transform matrix acting on column vectors, stored column-major (m[col * 4 + row]) so
/// that it uploads to OpenGL as it is.
struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  /// The identity matrix (a default matrix changes nothing, it is not all zeros).
  constexpr Matrix4x4() = default;

  /// The identity matrix.
  static constexpr Matrix4x4 identity() { return {}; }
  /// The matrix of all zeros.
  static constexpr Matrix4x4 zero() {
    Matrix4x4 result;
    for (float& value : result.m) value = 0.0f;
    return result;
  }

  /// The entry at row, column (both 0..3).
  constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
  /// The entry at row, column (both 0..3).
  constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
  /// Column col (0..3).
  constexpr Vector4 GetColumn(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]}; }
  /// Row row (0..3).
  constexpr Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
  /// Replaces column col (0..3).
  constexpr void SetColumn(int col, const Vector4& v) {
    m[col * 4] = v.x;
    m[col * 4 + 1] = v.y;
    m[col * 4 + 2] = v.z;
    m[col * 4 + 3] = v.w;
  }
  /// The translation part (the fourth column).
  constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

  /// A point transformed with the full matrix and divided by the resulting w (projections);
  /// w = 0 (a point on the camera plane) gives infinities, as there is no finite answer.
  Vector3 MultiplyPoint(const Vector3& p) const {
    const Vector4 r = *this * Vector4(p, 1.0f);
    return {r.x / r.w, r.y / r.w, r.z / r.w};
  }
  /// A point transformed by an affine matrix (the bottom row is taken as 0 0 0 1).
  constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  /// A direction transformed by the rotation and scale part only.
  constexpr Vector3 MultiplyVector(const Vector3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
  }

  /// Matrix times column vector.
  constexpr Vector4 operator*(const Vector4& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
  }
  /// Product: (a * b) applied to v is a applied to (b applied to v).
  constexpr Matrix4x4 operator*(const Matrix4x4& o) const {
    Matrix4x4 result;
    for (int col = 0; col < 4; ++col) {
      for (int row = 0; row < 4; ++row) {
        result(row, col) = (*this)(row, 0) * o(0, col) + (*this)(row, 1) * o(1, col) + (*this)(row, 2) * o(2, col) +
                           (*this)(row, 3) * o(3, col);
      }
    }
    return result;
  }

  /// The determinant.
  float determinant() const;
  /// The inverse; the zero matrix when this one is singular (see TryInverse).
  Matrix4x4 Inverse() const;
  /// Writes the inverse to out and returns true, or returns false for a singular matrix.
  bool TryInverse(Matrix4x4& out) const;
  /// Rows and columns swapped.
  constexpr Matrix4x4 Transpose() const {
    Matrix4x4 result;
    for (int col = 0; col < 4; ++col) {
      for (int row = 0; row < 4; ++row) result(row, col) = (*this)(col, row);
    }
    return result;
  }

  /// Scales, then rotates, then translates: the local-to-parent matrix of a placement.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  /// A translation.
  static constexpr Matrix4x4 Translate(const Vector3& v) {
    Matrix4x4 result;
    result.m[12] = v.x;
    result.m[13] = v.y;
    result.m[14] = v.z;
    return result;
  }
  /// A rotation.
  static Matrix4x4 Rotate(const Quaternion& q) { return TRS(Vector3::zero(), q, Vector3::one()); }
  /// A scale along the axes.
  static constexpr Matrix4x4 Scale(const Vector3& v) {
    Matrix4x4 result;
    result.m[0] = v.x;
    result.m[5] = v.y;
    result.m[10] = v.z;
    return result;
  }

  /// Perspective projection from left-handed view space (looking along +z) to OpenGL clip
  /// space: z = nearPlane maps to NDC -1, z = farPlane to +1, and clip w is the view z.
  static Matrix4x4 PerspectiveLH(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  /// Orthographic projection from left-handed view space to OpenGL clip space: the box maps to
  /// NDC [-1, 1] on each axis, nearPlane to z = -1.
  static Matrix4x4 OrthoLH(float left, float right, float bottom, float top, float nearPlane, float farPlane);
  /// The world-to-view matrix of an eye at eye looking at target, with up as close to up as it
  /// can be (view space: +x right, +y up, +z towards the target).
  static Matrix4x4 LookAtLH(const Vector3& eye, const Vector3& target, const Vector3& up);
};

/// Exact equality of the entries.
constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 16; ++i) {
    if (a.m[i] != b.m[i]) return false;
  }
  return true;
}
/// Exact inequality of the entries.
constexpr bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

}  // namespace engine
