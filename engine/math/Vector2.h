#pragma once

#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

/// A 2D vector or point: screen positions, UI sizes and anchors, texture coordinates.
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  /// The zero vector.
  constexpr Vector2() = default;
  /// A vector from its components.
  constexpr Vector2(float x, float y) : x(x), y(y) {}

  /// (0, 0).
  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  /// (1, 1).
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  /// (0, 1).
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  /// (0, -1).
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  /// (-1, 0).
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  /// (1, 0).
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  /// Length.
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  /// Squared length (cheaper than magnitude for comparisons).
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  /// This vector scaled to length 1, or zero when it is too short to have a direction.
  Vector2 normalized() const {
    const float length = magnitude();
    return length > 1e-5f ? Vector2(x / length, y / length) : zero();
  }
  /// Scales this vector to length 1 in place (zero when too short to have a direction).
  void Normalize() { *this = normalized(); }

  /// In-place sum, difference, scaling and division.
  constexpr Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }

  /// Dot product.
  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  /// Distance between two points.
  static float Distance(const Vector2& a, const Vector2& b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
  /// Interpolates from a to b with t limited to [0, 1].
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  /// Interpolates (or extrapolates) from a to b by any t.
  static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  /// current moved towards target by at most maxDistance, never overshooting.
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistance) {
    const Vector2 delta(target.x - current.x, target.y - current.y);
    const float distance = delta.magnitude();
    if (distance == 0.0f || (maxDistance >= 0.0f && distance <= maxDistance)) return target;
    const float step = maxDistance / distance;
    return {current.x + delta.x * step, current.y + delta.y * step};
  }
  /// The unsigned angle between two directions in degrees, in [0, 180]; 0 if either is zero.
  static float Angle(const Vector2& from, const Vector2& to) {
    // atan2 of cross and dot stays precise for nearly parallel vectors, where acos does not.
    return std::fabs(SignedAngle(from, to));
  }
  /// The angle from one direction to another in degrees, counterclockwise positive, in [-180, 180].
  static float SignedAngle(const Vector2& from, const Vector2& to) {
    return std::atan2(from.x * to.y - from.y * to.x, Dot(from, to)) * Mathf::Rad2Deg;
  }
  /// Component-wise product.
  static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  /// v shortened to maxLength when it is longer.
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    if (v.sqrMagnitude() <= maxLength * maxLength) return v;
    const Vector2 n = v.normalized();
    return {n.x * maxLength, n.y * maxLength};
  }
  /// inDirection mirrored off the line with unit normal normal.
  static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& normal) {
    const float f = -2.0f * Dot(normal, inDirection);
    return {inDirection.x + f * normal.x, inDirection.y + f * normal.y};
  }
  /// v turned 90 degrees counterclockwise.
  static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
  /// Component-wise minimum.
  static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
  }
  /// Component-wise maximum.
  static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
  }
  /// True when a and b are within 1e-5 of each other, relative to their size once above 1.
  static bool Approximately(const Vector2& a, const Vector2& b) {
    const float size = std::fmax(1.0f, std::fmax(a.magnitude(), b.magnitude()));
    return Distance(a, b) <= 1e-5f * size;
  }
};

/// Sum.
constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
/// Difference.
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
/// Negation.
constexpr Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
/// Scaling by a number.
constexpr Vector2 operator*(const Vector2& v, float s) { return {v.x * s, v.y * s}; }
/// Scaling by a number.
constexpr Vector2 operator*(float s, const Vector2& v) { return {v.x * s, v.y * s}; }
/// Division by a number.
constexpr Vector2 operator/(const Vector2& v, float s) { return {v.x / s, v.y / s}; }
/// Exact equality of the components.
constexpr bool operator==(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
/// Exact inequality of the components.
constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

}  // namespace engine
