/*
 * Checks Matrix4x4 storage, composition, inversion and the left-handed projection and view
 * builders. Expected values come from a second route where possible: TRS is compared with vector
 * and quaternion arithmetic and with a product of three matrices, and inverses are multiplied
 * back. Points are column vectors, so in a product the rightmost matrix acts first. Projections
 * send view depth between the near and far planes to -1 to 1.
 */
#include "engine/math/Matrix4x4.h"
#include "tests/engine/math/MathPrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Compares element by element with an absolute tolerance, since a matrix times its computed
// inverse carries rounding error.
void ExpectNearIdentity(const Matrix4x4& m) {
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) EXPECT_NEAR(m(row, col), row == col ? 1.0f : 0.0f, 1e-5f) << row << "," << col;
  }
}

// Element (row, col) is m[col * 4 + row], so the translation in column 3 fills m[12] to m[14].
// Code that reads the raw array depends on this order.
TEST(Matrix4x4Test, StorageIsColumnMajor) {
  const Matrix4x4 t = Matrix4x4::Translate(Vector3(1, 2, 3));
  EXPECT_EQ(t.m[12], 1.0f);
  EXPECT_EQ(t.m[13], 2.0f);
  EXPECT_EQ(t.m[14], 3.0f);
  EXPECT_EQ(t(0, 3), 1.0f);
  EXPECT_EQ(Matrix4x4(), Matrix4x4::identity());
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
  const Vector3 position(1, -2, 3);
  const Quaternion rotation = Quaternion::Euler(20, 130, -70);
  const Vector3 scale(2, 0.5f, 3);
  const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
  const std::vector<Vector3> points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-2, 5, 0.25f}};
  for (const Vector3& p : points) {
    const Vector3 expected = position + rotation * Vector3::Scale(scale, p);
    EXPECT_TRUE(Vector3::Approximately(trs.MultiplyPoint(p), expected));
    EXPECT_TRUE(Vector3::Approximately(trs.MultiplyPoint3x4(p), expected));
    // A direction has no position, so the translation must drop out here while scale and rotation
    // still apply.
    EXPECT_TRUE(Vector3::Approximately(trs.MultiplyVector(p), rotation * Vector3::Scale(scale, p)));
  }
  // Read right to left: scale first, then rotate, then translate. Another order would rotate or
  // scale the offset as well.
  const Matrix4x4 composed = Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(composed.m[i], trs.m[i], 1e-5f);
}

TEST(Matrix4x4Test, InverseTimesMatrixIsIdentity) {
  const Matrix4x4 trs = Matrix4x4::TRS(Vector3(4, 5, -6), Quaternion::Euler(33, -12, 80), Vector3(0.5f, 2, 4));
  ExpectNearIdentity(trs * trs.Inverse());
  ExpectNearIdentity(trs.Inverse() * trs);
  // A projection's bottom row is not (0, 0, 0, 1), so this case fails if the inverse handles only
  // affine matrices.
  const Matrix4x4 projection = Matrix4x4::PerspectiveLH(60, 1.5f, 0.3f, 100);
  ExpectNearIdentity(projection * projection.Inverse());
  EXPECT_NEAR(Matrix4x4::Scale(Vector3(2, 3, 4)).determinant(), 24.0f, 1e-5f);
}

// Scaling y by 0 makes the determinant 0. The output starts as a recognisable translation to show
// that a failed TryInverse leaves it alone, while Inverse signals the failure only by returning
// the zero matrix.
TEST(Matrix4x4Test, SingularMatrixHasNoInverse) {
  const Matrix4x4 flat = Matrix4x4::Scale(Vector3(1, 0, 1));
  Matrix4x4 out = Matrix4x4::Translate(Vector3(7, 7, 7));
  EXPECT_FALSE(flat.TryInverse(out));
  EXPECT_EQ(out, Matrix4x4::Translate(Vector3(7, 7, 7)));
  EXPECT_EQ(flat.Inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4Test, TransposeSwapsRowsAndColumns) {
  // Starts as identity, so the two writes are the only entries off the diagonal.
  Matrix4x4 m;
  m(0, 3) = 5.0f;
  m(2, 1) = -3.0f;
  const Matrix4x4 t = m.Transpose();
  EXPECT_EQ(t(3, 0), 5.0f);
  EXPECT_EQ(t(1, 2), -3.0f);
  EXPECT_EQ(t.Transpose(), m);
}

// MultiplyPoint divides by w, which the last check shows to be the view depth. That is why points
// at different x and y on the near plane share the depth -1.
TEST(Matrix4x4Test, PerspectiveMapsTheFrustumToNdc) {
  const float nearPlane = 0.5f, farPlane = 200.0f, aspect = 16.0f / 9.0f, fov = 60.0f;
  const Matrix4x4 p = Matrix4x4::PerspectiveLH(fov, aspect, nearPlane, farPlane);
  EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, nearPlane)).z, -1.0f, 1e-5f);
  EXPECT_NEAR(p.MultiplyPoint(Vector3(0.1f, -0.1f, nearPlane)).z, -1.0f, 1e-5f);
  EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, farPlane)).z, 1.0f, 1e-4f);
  const Vector3 centre = p.MultiplyPoint(Vector3(0, 0, 10));
  EXPECT_NEAR(centre.x, 0.0f, 1e-6f);
  EXPECT_NEAR(centre.y, 0.0f, 1e-6f);
  // The top edge of the view at distance d sits at d * tan(fov / 2); the right edge aspect times further.
  const float d = 10.0f;
  // For 60 degrees this is 10 * tan(30), about 5.77; fov is the vertical angle.
  const float halfHeight = d * std::tan(fov * 0.5f * Mathf::Deg2Rad);
  EXPECT_NEAR(p.MultiplyPoint(Vector3(0, halfHeight, d)).y, 1.0f, 1e-5f);
  EXPECT_NEAR(p.MultiplyPoint(Vector3(halfHeight * aspect, 0, d)).x, 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ((p * Vector4(1, 2, d, 1)).w, d);
}

TEST(Matrix4x4Test, OrthoMapsTheBoxToNdc) {
  const Matrix4x4 o = Matrix4x4::OrthoLH(-4, 4, -2, 2, 1, 11);
  EXPECT_TRUE(Vector3::Approximately(o.MultiplyPoint(Vector3(-4, -2, 1)), Vector3(-1, -1, -1)));
  EXPECT_TRUE(Vector3::Approximately(o.MultiplyPoint(Vector3(4, 2, 11)), Vector3(1, 1, 1)));
  // z = 6 is midway between the planes at 1 and 11. Orthographic depth is linear, so it lands on
  // 0.
  EXPECT_TRUE(Vector3::Approximately(o.MultiplyPoint(Vector3(0, 0, 6)), Vector3(0, 0, 0)));
}

TEST(Matrix4x4Test, LookAtPutsTheTargetStraightAhead) {
  const Vector3 eye(3, 4, -5);
  const Vector3 target(-1, 0, 2);
  const Matrix4x4 view = Matrix4x4::LookAtLH(eye, target, Vector3::up());
  EXPECT_TRUE(Vector3::Approximately(view.MultiplyPoint3x4(eye), Vector3::zero()));
  // The offset is (-4, -4, 7), of length sqrt(16 + 16 + 49) = 9, so the target appears at (0, 0,
  // 9). A view matrix moves and turns but does not scale.
  EXPECT_TRUE(Vector3::Approximately(view.MultiplyPoint3x4(target), Vector3(0, 0, Vector3::Distance(eye, target))));
  // World up stays up in view; a point to the camera's right has positive view x.
  EXPECT_GT(view.MultiplyVector(Vector3::up()).y, 0.0f);
  const Matrix4x4 plain = Matrix4x4::LookAtLH(Vector3::zero(), Vector3::forward(), Vector3::up());
  EXPECT_TRUE(Vector3::Approximately(plain.MultiplyPoint3x4(Vector3(1, 2, 3)), Vector3(1, 2, 3)));
  // Facing world right with up unchanged, the camera has world back on its right-hand side.
  const Matrix4x4 sideways = Matrix4x4::LookAtLH(Vector3::zero(), Vector3::right(), Vector3::up());
  EXPECT_TRUE(Vector3::Approximately(sideways.MultiplyPoint3x4(Vector3::back()), Vector3::right()));
}

}  // namespace
}  // namespace engine
