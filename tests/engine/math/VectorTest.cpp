/*
 * Checks the vector types: left-handed products and angles, normalising, projection, movement,
 * conversions and tolerant comparison. Degenerate input such as a zero vector is expected to give
 * zero and not NaN. Exact equality is used where the arithmetic should come out exact, and
 * Approximately or a small tolerance where roots, divisions or trigonometry round.
 */
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "tests/engine/math/MathPrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// The axes cycle right, up, forward: crossing two neighbours in that order gives the third, and
// swapping them flips the sign.
TEST(VectorTest, CrossFollowsTheLeftHandedAxes) {
  EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
  EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
  EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
}

TEST(VectorTest, NormalizedHasUnitLengthOrIsZero) {
  EXPECT_TRUE(Vector3::Approximately(Vector3(3, 0, 4).normalized(), Vector3(0.6f, 0, 0.8f)));
  // A length of 1e-7 is treated as zero, because dividing by so small a value would turn rounding
  // noise into a direction. Callers must expect a zero result.
  EXPECT_EQ(Vector3(1e-7f, 0, 0).normalized(), Vector3::zero());
  Vector2 v(0, -5);
  v.Normalize();
  EXPECT_EQ(v, Vector2::down());
}

// The sign is positive for a left-handed turn about the axis, so swapping the two vectors negates
// it. Lengths do not matter, and a zero vector gives 0.
TEST(VectorTest, Angles) {
  struct Case { Vector3 from, to, axis; float signedAngle; };
  const std::vector<Case> cases = {
      {Vector3::forward(), Vector3::right(), Vector3::up(), 90.0f},
      {Vector3::right(), Vector3::forward(), Vector3::up(), -90.0f},
      {Vector3::up(), Vector3::forward(), Vector3::right(), 90.0f},
      {Vector3::forward(), Vector3::back(), Vector3::up(), 180.0f},
      {Vector3::forward(), Vector3(1, 0, 1), Vector3::up(), 45.0f},
      {Vector3::forward(), Vector3(0, 0, 7), Vector3::up(), 0.0f},
      {Vector3::zero(), Vector3::up(), Vector3::up(), 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signedAngle, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), std::fabs(c.signedAngle), 1e-4f);
  }
  // The cosine of 1e-4 radians differs from 1 by only 5e-9, which float rounds away, so an angle
  // taken from acos of the dot product would be 0 here. The expected value is about 0.0057
  // degrees.
  EXPECT_NEAR(Vector3::Angle(Vector3(1, 0, 0), Vector3(1, 1e-4f, 0)), 1e-4f * Mathf::Rad2Deg, 1e-6f);
  // In two dimensions there is no axis argument; turning from +x towards +y is positive.
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-4f);
  EXPECT_NEAR(Vector2::Angle(Vector2::up(), Vector2::right()), 90.0f, 1e-4f);
}

TEST(VectorTest, ProjectionAndReflection) {
  const Vector3 v(2, 3, 4);
  // The target vector has length 5 but does not scale the result, so it need not be normalised. A
  // zero target below gives zero and avoids the division by its squared length.
  EXPECT_EQ(Vector3::Project(v, Vector3(0, 5, 0)), Vector3(0, 3, 0));
  EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::up()), Vector3(2, 0, 4));
  EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
  // Only the part along the normal flips: y goes from -1 to 1 and x stays.
  EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0));
  EXPECT_EQ(Vector2::Reflect(Vector2(1, -1), Vector2::up()), Vector2(1, 1));
}

TEST(VectorTest, MovementAndClamping) {
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
  // Only 1 unit is left, so a step of 3 lands on the target.
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(1, 0, 0), 3), Vector3(1, 0, 0));
  EXPECT_EQ(Vector2::MoveTowards(Vector2::zero(), Vector2(0, 4), 1), Vector2(0, 1));
  // Length 5 is scaled down to 1, giving 3/5 and 4/5. The next vector has length 0.5 and must come
  // back unchanged, since clamping does not lengthen.
  EXPECT_TRUE(Vector3::Approximately(Vector3::ClampMagnitude(Vector3(0, 3, 4), 1), Vector3(0, 0.6f, 0.8f)));
  EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 0.3f, 0.4f), 1), Vector3(0, 0.3f, 0.4f));
  EXPECT_EQ(Vector3::Lerp(Vector3::zero(), Vector3(2, 4, 6), 2.0f), Vector3(2, 4, 6));
  EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero(), Vector3(2, 4, 6), -0.5f), Vector3(-1, -2, -3));
  EXPECT_EQ(Vector3::Min(Vector3(1, 5, 3), Vector3(4, 2, 6)), Vector3(1, 2, 3));
  EXPECT_EQ(Vector3::Max(Vector3(1, 5, 3), Vector3(4, 2, 6)), Vector3(4, 5, 6));
  EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(4, 5, 6)), Vector3(4, 10, 18));
}

TEST(VectorTest, ConversionsBetweenSizes) {
  // Relies on the implicit conversion, which sets z to 0. The mixed addition below uses this as
  // well and therefore leaves z at 3.
  const Vector3 widened = Vector2(1, 2);
  EXPECT_EQ(widened, Vector3(1, 2, 0));
  EXPECT_EQ(Vector3(1, 2, 3).xy(), Vector2(1, 2));
  EXPECT_EQ(Vector3(1, 2, 3) + Vector2(1, 1), Vector3(2, 3, 3));
  EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1).xyz(), Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(Vector4::Dot(Vector4(1, 2, 3, 4), Vector4(1, 1, 1, 1)), 10.0f);
}

// The tolerance grows with length: 0.5 passes at 1e5 while 0.001 fails at 1. Near zero a small
// absolute margin remains, so 1e-7 matches 0, which a purely relative test would reject.
TEST(VectorTest, ApproximatelyScalesWithMagnitude) {
  EXPECT_TRUE(Vector3::Approximately(Vector3(1, 0, 0), Vector3(1 + 1e-6f, 0, 0)));
  EXPECT_FALSE(Vector3::Approximately(Vector3(1, 0, 0), Vector3(1.001f, 0, 0)));
  EXPECT_TRUE(Vector3::Approximately(Vector3(1e5f, 0, 0), Vector3(1e5f + 0.5f, 0, 0)));
  EXPECT_TRUE(Vector2::Approximately(Vector2(0, 0), Vector2(1e-7f, 0)));
}

}  // namespace
}  // namespace engine
