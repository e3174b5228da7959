#pragma once

#include "engine/math/Vector3.h"

namespace engine {

/// A rotation as a unit quaternion (x, y, z imaginary, w real). Positive angles turn forward
/// towards right about up, up towards forward about right, and right towards up about forward.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  /// The identity rotation (a default quaternion is a valid rotation, not all zeros).
  constexpr Quaternion() = default;
  /// A quaternion from its components (not normalised).
  constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

  /// The rotation that changes nothing.
  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  /// The rotation of Euler angles in degrees, applied z first, then x, then y.
  static Quaternion Euler(float x, float y, float z);
  /// The rotation of Euler angles in degrees, applied z first, then x, then y.
  static Quaternion Euler(const Vector3& angles) { return Euler(angles.x, angles.y, angles.z); }
  /// The rotation by angle degrees about axis (normalised here; a zero axis gives identity).
  static Quaternion AngleAxis(float angle, const Vector3& axis);
  /// The rotation that turns Vector3::forward() onto forward with its up as close to up as it
  /// can be; identity for a zero forward; the shortest turn when up is parallel to forward.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  /// The shortest rotation that turns direction from onto direction to.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

  /// Euler angles in degrees, each in [0, 360), such that Euler(eulerAngles()) is this rotation.
  /// x is read in [-90, 90] (stored as [0, 90] or [270, 360)); at x = ±90 the roll is put in y
  /// and z is 0.
  Vector3 eulerAngles() const;
  /// Splits the rotation into an angle in degrees in [0, 360) and a unit axis (right() for the
  /// identity).
  void ToAngleAxis(float& angle, Vector3& axis) const;
  /// The reverse rotation.
  Quaternion Inverse() const;
  /// The reverse rotation of q.
  static Quaternion Inverse(const Quaternion& q) { return q.Inverse(); }
  /// This quaternion scaled to length 1 (identity when it is zero).
  Quaternion normalized() const;

  /// Dot product of the four components.
  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  /// The angle in degrees, in [0, 180], of the rotation that takes a to b.
  static float Angle(const Quaternion& a, const Quaternion& b);
  /// Spherical interpolation from a to b along the shorter arc, t limited to [0, 1].
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  /// Spherical interpolation (or extrapolation) from a to b along the shorter arc by any t.
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  /// Normalised linear interpolation from a to b along the shorter arc, t limited to [0, 1].
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  /// from turned towards to by at most maxDegreesDelta, never overshooting.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
  /// True when a and b are the same rotation up to float precision (q and -q are the same).
  static bool Approximately(const Quaternion& a, const Quaternion& b);
};

/// Composition: (a * b) * v == a * (b * v), so b is applied first.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

/// v rotated by q.
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
  // v + w t + q.xyz x t with t = 2 (q.xyz x v): the expansion of q v q^-1 for a unit q.
  const Vector3 u(q.x, q.y, q.z);
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}

/// Exact equality of the components (q and -q differ here; see Quaternion::Approximately).
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
/// Exact inequality of the components.
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

}  // namespace engine
