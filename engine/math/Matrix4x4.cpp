/*
 * Builds and inverts 4x4 matrices that act on column vectors, with translation in column 3.
 * Determinant and inverse share one cofactor routine that works in double and leaves the division
 * to its caller. TRS composes a placement from scale, rotation and translation, LookAtLH builds
 * the inverse of a camera's placement, and the two projections map the near plane to depth -1 and
 * the far plane to 1.
 */
#include "engine/math/Matrix4x4.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

/// The inverse of a column-major 4x4 matrix by cofactors, in double; the determinant is
/// returned so that the caller can reject singular matrices.
double InverseInDouble(const float* m, std::array<double, 16>& inv) {
  // Widened first, because the sums of triple products below cancel heavily and would lose
  // precision in float.
  std::array<double, 16> a;
  for (int i = 0; i < 16; ++i) a[i] = m[i];
  // From here on inv receives the transposed cofactors, not yet the inverse: each entry still has
  // to be divided by the determinant.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Column 0 of the matrix times row 0 of the transposed cofactors gives the determinant, so no
  // further minors are needed.
  return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}

}  // namespace

float Matrix4x4::determinant() const {
  std::array<double, 16> inv;
  return static_cast<float>(InverseInDouble(m, inv));
}

bool Matrix4x4::TryInverse(Matrix4x4& out) const {
  std::array<double, 16> inv;
  const double det = InverseInDouble(m, inv);
  // Only an exact zero or a non-finite value is rejected. A uniform scale of 0.001 has a
  // determinant near 1e-9 and still inverts.
  if (det == 0.0 || !std::isfinite(det)) return false;
  // Written only after success, so out keeps its value on failure; inv is separate storage, so out
  // may also be this matrix.
  for (int i = 0; i < 16; ++i) out.m[i] = static_cast<float>(inv[i] / det);
  return true;
}

Matrix4x4 Matrix4x4::Inverse() const {
  Matrix4x4 result;
  // A singular matrix yields all zeros here; callers that need to tell the difference use
  // TryInverse.
  return TryInverse(result) ? result : zero();
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  // The products below describe a pure rotation only for a unit quaternion; another length would
  // distort the axes.
  const Quaternion q = rotation.normalized();
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 result;
  // Each column is the rotated, scaled image of one axis (the same rotation as q * v).
  result.SetColumn(0, Vector4(Vector3(1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)) * scale.x, 0));
  // A quarter turn about z has z = w = 0.7071, so zz and wz are 0.5: column 0 is (0, 1, 0) and
  // this column (-1, 0, 0), each times its scale.
  result.SetColumn(1, Vector4(Vector3(2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)) * scale.y, 0));
  result.SetColumn(2, Vector4(Vector3(2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)) * scale.z, 0));
  // The 1 here and the 0 in the other columns make points take the translation while directions
  // ignore it.
  result.SetColumn(3, Vector4(position, 1));
  return result;
}

Matrix4x4 Matrix4x4::PerspectiveLH(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
  // A vertical field of view of 90 degrees gives 1, and narrower angles give more magnification.
  // The aspect ratio and the distance between the planes are divisors, so neither may be zero.
  const float focal = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
  const float depth = farPlane - nearPlane;
  Matrix4x4 result = zero();
  result(0, 0) = focal / aspect;
  result(1, 1) = focal;
  // With near 1 and far 3 these two entries are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives
  // 3 / 3 = 1 after the divide by w.
  result(2, 2) = (farPlane + nearPlane) / depth;
  result(2, 3) = -2.0f * farPlane * nearPlane / depth;
  // Copies view-space z into w, so the later divide shrinks distant things; it is positive because
  // the view looks along +z.
  result(3, 2) = 1.0f;
  return result;
}

Matrix4x4 Matrix4x4::OrthoLH(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
  Matrix4x4 result;
  // Each axis is scaled to a length of 2 and then shifted to centre on 0. For left 0 and right 800
  // the scale is 0.0025 and the offset -1, so 0 maps to -1 and 800 to 1. Opposite planes must
  // differ, since their distance is a divisor.
  result(0, 0) = 2.0f / (right - left);
  result(1, 1) = 2.0f / (top - bottom);
  result(2, 2) = 2.0f / (farPlane - nearPlane);
  result(0, 3) = -(right + left) / (right - left);
  result(1, 3) = -(top + bottom) / (top - bottom);
  result(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
  return result;
}

Matrix4x4 Matrix4x4::LookAtLH(const Vector3& eye, const Vector3& target, const Vector3& up) {
  // The camera's placement is a rotation then a translation; its inverse is the transposed
  // rotation followed by the rotated negative eye.
  const Matrix4x4 rotation = Rotate(Quaternion::LookRotation(target - eye, up)).Transpose();
  Matrix4x4 result = rotation;
  // The offset has to be rotated too, because the rotation is applied to a point first; the eye
  // itself then lands on the origin.
  const Vector3 t = rotation.MultiplyVector(-eye);
  result.SetColumn(3, Vector4(t, 1.0f));
  return result;
}

}  // namespace engine
