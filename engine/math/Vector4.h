#pragma once

#include "engine/math/Vector3.h"

#include <cmath>

namespace engine {

/// A 4D vector: homogeneous points and clip-space coordinates.
struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  /// The zero vector.
  constexpr Vector4() = default;
  /// A vector from its components.
  constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
  /// A vector from a 3D one and w (1 for a point, 0 for a direction).
  constexpr Vector4(const Vector3& v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}

  /// The x, y and z components.
  constexpr Vector3 xyz() const { return {x, y, z}; }

  /// (0, 0, 0, 0).
  static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  /// (1, 1, 1, 1).
  static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  /// Length.
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  /// Squared length.
  constexpr float sqrMagnitude() const { return Dot(*this, *this); }
  /// This vector scaled to length 1, or zero when it is too short to have a direction.
  Vector4 normalized() const {
    const float length = magnitude();
    return length > 1e-5f ? Vector4(x / length, y / length, z / length, w / length) : zero();
  }

  /// In-place sum, difference, scaling and division.
  constexpr Vector4& operator+=(const Vector4& o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
  constexpr Vector4& operator-=(const Vector4& o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
  constexpr Vector4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
  constexpr Vector4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }

  /// Dot product.
  static constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  /// Interpolates (or extrapolates) from a to b by any t.
  static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
  /// Component-wise product.
  static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
};

/// Sum.
constexpr Vector4 operator+(const Vector4& a, const Vector4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
/// Difference.
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
/// Negation.
constexpr Vector4 operator-(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
/// Scaling by a number.
constexpr Vector4 operator*(const Vector4& v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
/// Scaling by a number.
constexpr Vector4 operator*(float s, const Vector4& v) { return v * s; }
/// Division by a number.
constexpr Vector4 operator/(const Vector4& v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
/// Exact equality of the components.
constexpr bool operator==(const Vector4& a, const Vector4& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
/// Exact inequality of the components.
constexpr bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

}  // namespace engine
