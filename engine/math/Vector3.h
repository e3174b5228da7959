#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

#include <cmath>

namespace engine {

/// A 3D vector or point in the left-handed world: +x right, +y up, +z forward.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  /// The zero vector.
  constexpr Vector3() = default;
  /// A vector from its components.
  constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
  /// A vector from a 2D one, with z = 0 (screen and UI points widen to world points).
  constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}

  /// The x and y components.
  constexpr Vector2 xy() const { return {x, y}; }

  /// (0, 0, 0).
  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  /// (1, 1, 1).
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  /// (0, 1, 0).
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  /// (0, -1, 0).
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  /// (-1, 0, 0).
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  /// (1, 0, 0).
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  /// (0, 0, 1).
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  /// (0, 0, -1).
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

  /// Length.
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  /// Squared length (cheaper than magnitude for comparisons).
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  /// This vector scaled to length 1, or zero when it is too short to have a direction.
  Vector3 normalized() const {
    const float length = magnitude();
    return length > 1e-5f ? Vector3(x / length, y / length, z / length) : zero();
  }
  /// Scales this vector to length 1 in place (zero when too short to have a direction).
  void Normalize() { *this = normalized(); }

  /// In-place sum, difference, scaling and division.
  constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

  /// Dot product.
  static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  /// Cross product; Cross(right, up) == forward.
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  /// Distance between two points.
  static float Distance(const Vector3& a, const Vector3& b) {
    return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude();
  }
  /// Interpolates from a to b with t limited to [0, 1].
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  /// Interpolates (or extrapolates) from a to b by any t.
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  /// current moved towards target by at most maxDistance, never overshooting.
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 delta(target.x - current.x, target.y - current.y, target.z - current.z);
    const float distance = delta.magnitude();
    if (distance == 0.0f || (maxDistance >= 0.0f && distance <= maxDistance)) return target;
    const float step = maxDistance / distance;
    return {current.x + delta.x * step, current.y + delta.y * step, current.z + delta.z * step};
  }
  /// The unsigned angle between two directions in degrees, in [0, 180]; 0 if either is zero.
  static float Angle(const Vector3& from, const Vector3& to) {
    // atan2 of cross and dot stays precise for nearly parallel vectors, where acos does not.
    return std::atan2(Cross(from, to).magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
  }
  /// The angle from one direction to another in degrees, positive when the turn is a positive
  /// rotation about axis (as Quaternion::AngleAxis turns), in [-180, 180].
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
  }
  /// Component-wise product.
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  /// v shortened to maxLength when it is longer.
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    if (v.sqrMagnitude() <= maxLength * maxLength) return v;
    const Vector3 n = v.normalized();
    return {n.x * maxLength, n.y * maxLength, n.z * maxLength};
  }
  /// The part of v along onNormal (zero when onNormal is zero).
  static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    const float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < 1e-15f) return zero();
    const float f = Dot(v, onNormal) / sqrLength;
    return {onNormal.x * f, onNormal.y * f, onNormal.z * f};
  }
  /// The part of v lying in the plane through the origin with normal planeNormal.
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const Vector3 along = Project(v, planeNormal);
    return {v.x - along.x, v.y - along.y, v.z - along.z};
  }
  /// inDirection mirrored off the plane with unit normal normal.
  static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& normal) {
    const float f = -2.0f * Dot(normal, inDirection);
    return {inDirection.x + f * normal.x, inDirection.y + f * normal.y, inDirection.z + f * normal.z};
  }
  /// Component-wise minimum.
  static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  /// Component-wise maximum.
  static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
  /// True when a and b are within 1e-5 of each other, relative to their size once above 1.
  static bool Approximately(const Vector3& a, const Vector3& b) {
    const float size = std::fmax(1.0f, std::fmax(a.magnitude(), b.magnitude()));
    return Distance(a, b) <= 1e-5f * size;
  }
};

/// Sum.
constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
/// Difference.
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
/// Negation.
constexpr Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
/// Scaling by a number.
constexpr Vector3 operator*(const Vector3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
/// Scaling by a number.
constexpr Vector3 operator*(float s, const Vector3& v) { return {v.x * s, v.y * s, v.z * s}; }
/// Division by a number.
constexpr Vector3 operator/(const Vector3& v, float s) { return {v.x / s, v.y / s, v.z / s}; }
/// Exact equality of the components.
constexpr bool operator==(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
/// Exact inequality of the components.
constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

}  // namespace engine
