#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

/// An angle in degrees wrapped into [0, 360) as a float (rounding must not produce 360).
float WrapDegrees(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  const float result = static_cast<float>(wrapped);
  return result >= 360.0f ? 0.0f : result;
}

/// The quaternion of an orthonormal rotation matrix given by its columns (Shepperd's method:
/// divide by the largest of the four candidates so that precision never collapses).
Quaternion FromBasis(const Vector3& c0, const Vector3& c1, const Vector3& c2) {
  const double m00 = c0.x, m10 = c0.y, m20 = c0.z;
  const double m01 = c1.x, m11 = c1.y, m21 = c1.z;
  const double m02 = c2.x, m12 = c2.y, m22 = c2.z;
  const double trace = m00 + m11 + m22;
  double x, y, z, w;
  if (trace > 0.0) {
    const double s = std::sqrt(trace + 1.0) * 2.0;
    w = 0.25 * s;
    x = (m21 - m12) / s;
    y = (m02 - m20) / s;
    z = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
    w = (m21 - m12) / s;
    x = 0.25 * s;
    y = (m01 + m10) / s;
    z = (m02 + m20) / s;
  } else if (m11 > m22) {
    const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
    w = (m02 - m20) / s;
    x = (m01 + m10) / s;
    y = 0.25 * s;
    z = (m12 + m21) / s;
  } else {
    const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    w = (m10 - m01) / s;
    x = (m02 + m20) / s;
    y = (m12 + m21) / s;
    z = 0.25 * s;
  }
  return Quaternion(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w))
      .normalized();
}

/// Any unit vector perpendicular to the unit vector v.
Vector3 AnyPerpendicular(const Vector3& v) {
  const Vector3 other = std::fabs(v.x) < 0.9f ? Vector3::right() : Vector3::up();
  return Vector3::Cross(v, other).normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  // Closed form of AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward), in double.
  const double hx = x * kDeg2Rad * 0.5, hy = y * kDeg2Rad * 0.5, hz = z * kDeg2Rad * 0.5;
  const double sx = std::sin(hx), cx = std::cos(hx);
  const double sy = std::sin(hy), cy = std::cos(hy);
  const double sz = std::sin(hz), cz = std::cos(hz);
  return {static_cast<float>(cy * sx * cz + sy * cx * sz),
          static_cast<float>(sy * cx * cz - cy * sx * sz),
          static_cast<float>(cy * cx * sz - sy * sx * cz),
          static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
  const Vector3 n = axis.normalized();
  if (n == Vector3::zero()) return identity();
  const double half = angle * kDeg2Rad * 0.5;
  const float s = static_cast<float>(std::sin(half));
  return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = forward.normalized();
  if (f == Vector3::zero()) return identity();
  const Vector3 r = Vector3::Cross(up, f).normalized();
  if (r == Vector3::zero()) return FromToRotation(Vector3::forward(), f);
  return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  if (a == Vector3::zero() || b == Vector3::zero()) return identity();
  const float d = Vector3::Dot(a, b);
  if (d < -0.999999f) {
    const Vector3 axis = AnyPerpendicular(a);
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  // (a x b, 1 + a.b) is the half-angle quaternion up to scale.
  const Vector3 c = Vector3::Cross(a, b);
  return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Vector3 Quaternion::eulerAngles() const {
  const Quaternion q = normalized();
  const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
  // Entries of the rotation matrix R = Ry * Rx * Rz that isolate pitch and yaw.
  const double m02 = 2.0 * (qx * qz + qw * qy);
  const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
  const double m12 = 2.0 * (qy * qz - qw * qx);
  const double cosX = std::hypot(m02, m22);
  const double ax = std::atan2(-m12, cosX);
  double ay;
  if (cosX > 1e-6) {
    ay = std::atan2(m02, m22);
  } else {
    // Gimbal lock: yaw and roll turn about the same axis, so the whole turn goes into yaw.
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    ay = std::atan2(-m20, m00);
  }
  // Near the lock yaw is poorly determined, so roll is not read from the matrix but taken as
  // what remains once pitch and yaw are undone: Rz = (Ry * Rx)^-1 * R. The angles then rebuild
  // this rotation even where they cannot be read back precisely.
  const double sx = std::sin(ax * 0.5), cx = std::cos(ax * 0.5);
  const double sy = std::sin(ay * 0.5), cy = std::cos(ay * 0.5);
  // (Ry * Rx)^-1 = Rx^-1 * Ry^-1 as a quaternion (its z and w are all that roll needs).
  const double px = -cy * sx, py = -sy * cx, pz = sy * sx, pw = cy * cx;
  const double rz = pw * qz + px * qy - py * qx + pz * qw;
  const double rw = pw * qw - px * qx - py * qy - pz * qz;
  const double az = cosX > 1e-6 ? 2.0 * std::atan2(rz, rw) : 0.0;
  return {WrapDegrees(ax * kRad2Deg), WrapDegrees(ay * kRad2Deg), WrapDegrees(az * kRad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  Quaternion q = normalized();
  if (q.w < 0.0f) q = Quaternion(-q.x, -q.y, -q.z, -q.w);
  const double sinHalf = std::sqrt(static_cast<double>(q.x) * q.x + static_cast<double>(q.y) * q.y +
                                   static_cast<double>(q.z) * q.z);
  if (sinHalf < 1e-7) {
    angle = 0.0f;
    axis = Vector3::right();
    return;
  }
  angle = WrapDegrees(2.0 * std::atan2(sinHalf, static_cast<double>(q.w)) * kRad2Deg);
  axis = Vector3(static_cast<float>(q.x / sinHalf), static_cast<float>(q.y / sinHalf),
                 static_cast<float>(q.z / sinHalf));
}

Quaternion Quaternion::Inverse() const {
  const float sqrLength = Dot(*this, *this);
  if (sqrLength == 0.0f) return identity();
  return {-x / sqrLength, -y / sqrLength, -z / sqrLength, w / sqrLength};
}

Quaternion Quaternion::normalized() const {
  const float squared = Dot(*this, *this);
  if (squared == 1.0f) return *this;  // what dividing by a length of exactly 1 would give
  const float length = std::sqrt(squared);
  if (length < 1e-12f) return identity();
  return {x / length, y / length, z / length, w / length};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // The half angle of the difference a^-1 * b from its vector and real parts: atan2 keeps small
  // angles precise where acos of the dot product rounds them away.
  const Quaternion d = a.normalized().Inverse() * b.normalized();
  const double vectorPart = std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y +
                                      static_cast<double>(d.z) * d.z);
  return static_cast<float>(2.0 * std::atan2(vectorPart, std::fabs(static_cast<double>(d.w))) * kRad2Deg);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  const Quaternion from = a.normalized();
  Quaternion to = b.normalized();
  double d = Dot(from, to);
  if (d < 0.0) {
    d = -d;
    to = Quaternion(-to.x, -to.y, -to.z, -to.w);
  }
  double wa, wb;
  if (d > 0.9999) {
    // Nearly the same rotation: sin(theta) is too small to divide by; straight blend is exact enough.
    wa = 1.0 - t;
    wb = t;
  } else {
    const double theta = std::acos(d);
    const double sinTheta = std::sin(theta);
    wa = std::sin((1.0 - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta;
  }
  return Quaternion(static_cast<float>(wa * from.x + wb * to.x), static_cast<float>(wa * from.y + wb * to.y),
                    static_cast<float>(wa * from.z + wb * to.z), static_cast<float>(wa * from.w + wb * to.w))
      .normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  const float u = 1.0f - t;
  const float v = t * sign;
  return Quaternion(u * a.x + v * b.x, u * a.y + v * b.y, u * a.z + v * b.z, u * a.w + v * b.w).normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

bool Quaternion::Approximately(const Quaternion& a, const Quaternion& b) {
  return std::fabs(Dot(a.normalized(), b.normalized())) > 1.0f - 1e-6f;
}

}  // namespace engine
