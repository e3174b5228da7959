/*
 * Checks Quaternion construction, Euler conversion, composition and interpolation in a left-handed
 * system. A quaternion and its negative describe the same rotation, and different Euler triples
 * can too, so most checks compare rotations with Quaternion::Approximately or by turning a vector.
 * Angles are compared directly only where the expected triple is known. Products apply the right
 * operand first, and the Euler order and the composition tests rest on that rule.
 */
#include "engine/math/Quaternion.h"
#include "tests/engine/math/MathPrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

/// Angles compared on the circle, so 359.9999 and 0 agree.
void ExpectSameAngles(const Vector3& actual, const Vector3& expected) {
  // Each angle is compared by itself, so an equivalent triple fails here: (180, 0, 0) does not
  // match (0, 180, 180).
  EXPECT_NEAR(Mathf::DeltaAngle(actual.x, expected.x), 0.0f, 1e-3f) << "x of " << actual.x;
  EXPECT_NEAR(Mathf::DeltaAngle(actual.y, expected.y), 0.0f, 1e-3f) << "y of " << actual.y;
  EXPECT_NEAR(Mathf::DeltaAngle(actual.z, expected.z), 0.0f, 1e-3f) << "z of " << actual.z;
}

// A quarter turn about up takes forward to right, and the other two rows follow by cycling the
// axes. A right-handed formula would give the opposite directions.
TEST(QuaternionTest, PositiveRotationsFollowTheLeftHandedRule) {
  struct Case { Vector3 axis, v, expected; };
  const std::vector<Case> cases = {
      {Vector3::up(), Vector3::forward(), Vector3::right()},
      {Vector3::right(), Vector3::up(), Vector3::forward()},
      {Vector3::forward(), Vector3::right(), Vector3::up()},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Vector3::Approximately(Quaternion::AngleAxis(90.0f, c.axis) * c.v, c.expected));
  }
}

// Arguments come in x, y, z order, but the product is y * x * z, so the z turn reaches a vector
// first. The three angles differ so that a swapped pair is caught.
TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  const Quaternion expected = Quaternion::AngleAxis(30.0f, Vector3::up()) *
                              Quaternion::AngleAxis(40.0f, Vector3::right()) *
                              Quaternion::AngleAxis(50.0f, Vector3::forward());
  EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(40.0f, 30.0f, 50.0f), expected));
  EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(Vector3(40.0f, 30.0f, 50.0f)), expected));
  // Yaw alone turns forward towards right.
  EXPECT_TRUE(Vector3::Approximately(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right()));
}

// Angles read back in [0, 360): -30 becomes 330 and 740 becomes 740 - 720 = 20. A pitch of 120
// becomes 180 - 120 = 60 with half a turn added to both others, so 10 and 20 turn into 190 and
// 200.
TEST(QuaternionTest, EulerAnglesRoundTrip) {
  struct Case { Vector3 input, readBack; };
  const std::vector<Case> cases = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{0, 90, 0}, {0, 90, 0}},
      {{0, 180, 0}, {0, 180, 0}},
      {{0, 270, 0}, {0, 270, 0}},
      {{0, 0, 180}, {0, 0, 180}},
      {{10, 200, 300}, {10, 200, 300}},
      {{-30, -45, -60}, {330, 315, 300}},
      {{370, 740, -330}, {10, 20, 30}},
      {{-89, 0, 0}, {271, 0, 0}},
      // Pitch past the vertical reads back as the equivalent with pitch in [-90, 90].
      {{180, 0, 0}, {0, 180, 180}},
      {{120, 10, 20}, {60, 190, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.input));
    const Vector3 angles = Quaternion::Euler(c.input).eulerAngles();
    // The upper bound is strict, so an angle that rounds up to a full turn has to read as 0 and
    // not 360.
    for (const float a : {angles.x, angles.y, angles.z}) {
      EXPECT_GE(a, 0.0f);
      EXPECT_LT(a, 360.0f);
    }
    ExpectSameAngles(angles, c.readBack);
  }
}

// At a pitch of 90 or -90 the y and z turns share one axis, so many triples give one rotation. The
// angles read back may differ from the input; what must hold is that they rebuild the same
// rotation.
TEST(QuaternionTest, EulerAnglesNearGimbalLockGiveTheSameRotation) {
  const std::vector<Vector3> inputs = {{90, 30, 40}, {-90, 10, 20}, {270, 0, 45}, {89.99f, 10, 20},
                                       {90.01f, 50, -20}, {-89.999f, 120, 30}};
  for (const Vector3& input : inputs) {
    SCOPED_TRACE(testing::PrintToString(input));
    const Quaternion q = Quaternion::Euler(input);
    const Vector3 angles = q.eulerAngles();
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(angles), q)) << testing::PrintToString(angles);
    // Repeats the check on a vector, so it does not rest on the tolerance of the quaternion
    // comparison alone.
    EXPECT_TRUE(Vector3::Approximately(Quaternion::Euler(angles) * Vector3(1, 2, 3), q * Vector3(1, 2, 3)));
  }
  // Exactly at the lock the roll is folded into y and z reads 0.
  const Vector3 locked = Quaternion::Euler(90, 30, 40).eulerAngles();
  EXPECT_NEAR(locked.x, 90.0f, 1e-3f);
  EXPECT_NEAR(Mathf::DeltaAngle(locked.z, 0.0f), 0.0f, 1e-3f);
}

// Covers 25 * 13 * 13 = 4225 rotations, including the locked pitches at -90 and 90. The steps are
// exact in float, so the loops do reach 180. ASSERT ends the test at the first failure instead of
// printing thousands.
TEST(QuaternionTest, EulerAnglesRebuildEveryRotationOfAGrid) {
  for (float x = -180.0f; x <= 180.0f; x += 15.0f) {
    for (float y = -180.0f; y <= 180.0f; y += 30.0f) {
      for (float z = -180.0f; z <= 180.0f; z += 30.0f) {
        const Quaternion q = Quaternion::Euler(x, y, z);
        ASSERT_TRUE(Quaternion::Approximately(Quaternion::Euler(q.eulerAngles()), q)) << x << " " << y << " " << z;
      }
    }
  }
}

TEST(QuaternionTest, CompositionAppliesTheRightOperandFirst) {
  const Quaternion a = Quaternion::AngleAxis(90.0f, Vector3::up());
  const Quaternion b = Quaternion::AngleAxis(90.0f, Vector3::right());
  // b turns up onto forward, then a turns forward onto right.
  EXPECT_TRUE(Vector3::Approximately((a * b) * Vector3::up(), Vector3::right()));
  // A vector off the axes, since special directions can hide an error in the product.
  const Vector3 v(0.3f, -1.2f, 2.0f);
  EXPECT_TRUE(Vector3::Approximately((a * b) * v, a * (b * v)));
  // Order matters: swapping the operands gives a different rotation.
  EXPECT_FALSE(Quaternion::Approximately(a * b, b * a));
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
  const Quaternion q = Quaternion::Euler(25, 70, -40);
  const Vector3 v(1, 2, 3);
  EXPECT_TRUE(Vector3::Approximately(q.Inverse() * (q * v), v));
  EXPECT_TRUE(Quaternion::Approximately(q * Quaternion::Inverse(q), Quaternion::identity()));
  // A default quaternion is the identity, not four zeros, so it can be applied straight away.
  EXPECT_EQ(Quaternion(), Quaternion::identity());
}

TEST(QuaternionTest, LookRotationTurnsForwardOntoTheTarget) {
  // Includes straight behind and straight up; the latter is parallel to the default up, so the
  // usual cross product for the right axis vanishes. Lengths vary because only the direction
  // counts.
  const std::vector<Vector3> targets = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {3, 4, 5}, {-1, -2, 0.5f}, {0, 1, 0}};
  for (const Vector3& target : targets) {
    SCOPED_TRACE(testing::PrintToString(target));
    const Quaternion q = Quaternion::LookRotation(target);
    EXPECT_TRUE(Vector3::Approximately(q * Vector3::forward(), target.normalized()));
    // Up stays in the plane of the world up and the view direction (no roll).
    const Vector3 up = q * Vector3::up();
    // Up must be perpendicular to the horizontal right axis. For the straight-up target that axis
    // is zero, so the check passes trivially.
    EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(Vector3::up(), target).normalized()), 0.0f, 1e-5f);
    // Looking straight up leaves the rotated up vector level, so a positive y can be asked only of
    // the other targets.
    if (Vector3::Cross(Vector3::up(), target) != Vector3::zero()) {
      EXPECT_GT(up.y, 0.0f);
    }
  }
  const Quaternion rolled = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
  EXPECT_TRUE(Vector3::Approximately(rolled * Vector3::up(), Vector3::right()));
  // A zero vector has no direction to face, and the result falls back to identity.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

// For opposite directions any perpendicular axis is a valid half-turn axis, so the test checks
// only where the source direction lands and not which quaternion was chosen. The inputs need not
// be unit length, so both sides are normalised before comparing.
TEST(QuaternionTest, FromToRotationTurnsOneDirectionOntoAnother) {
  struct Case { Vector3 from, to; };
  const std::vector<Case> cases = {
      {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, -1}}, {{1, 2, 3}, {1, 2, 3}}, {{1, 0, 0}, {-1, 0, 0}}, {{2, 0, 1}, {0, -5, 1}}};
  for (const Case& c : cases) {
    EXPECT_TRUE(Vector3::Approximately(Quaternion::FromToRotation(c.from, c.to) * c.from.normalized(),
                                       c.to.normalized()));
  }
}

TEST(QuaternionTest, SlerpEndpointsAndMidpoint) {
  const Quaternion a = Quaternion::identity();
  const Quaternion b = Quaternion::AngleAxis(90.0f, Vector3::up());
  EXPECT_TRUE(Quaternion::Approximately(Quaternion::Slerp(a, b, 0.0f), a));
  EXPECT_TRUE(Quaternion::Approximately(Quaternion::Slerp(a, b, 1.0f), b));
  EXPECT_TRUE(Quaternion::Approximately(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::up())));
  // Slerp clamps t to 1 and stops at b; the unclamped form goes on to 2 * 90 = 180 degrees.
  EXPECT_TRUE(Quaternion::Approximately(Quaternion::Slerp(a, b, 2.0f), b));
  EXPECT_TRUE(
      Quaternion::Approximately(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::AngleAxis(180.0f, Vector3::up())));
  // The shorter arc is taken even when the target is given as its negative.
  const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
  // negB has w of about -0.71, so its dot product with the identity is negative. Unless one sign
  // is flipped first, the path runs the long way round through 270 degrees and the midpoint is
  // wrong.
  EXPECT_TRUE(Quaternion::Approximately(Quaternion::Slerp(a, negB, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::up())));
  EXPECT_TRUE(Quaternion::Approximately(Quaternion::Lerp(a, negB, 1.0f), b));
}

TEST(QuaternionTest, AngleAndRotateTowards) {
  const Quaternion a = Quaternion::Euler(0, 10, 0);
  const Quaternion b = Quaternion::Euler(0, 100, 0);
  EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(a, a), 0.0f, 1e-3f);
  // The negated copy must give 0; an angle taken from the signed dot product would come out as
  // 360.
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion(-a.x, -a.y, -a.z, -a.w)), 0.0f, 1e-3f);
  // 10 + 30 = 40 degrees of yaw. A limit beyond the remaining 90 stops on b without overshooting.
  EXPECT_TRUE(Quaternion::Approximately(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0, 40, 0)));
  EXPECT_TRUE(Quaternion::Approximately(Quaternion::RotateTowards(a, b, 500.0f), b));
}

TEST(QuaternionTest, ToAngleAxisRecoversTheRotation) {
  float angle = 0.0f;
  Vector3 axis;
  // The axis has length 2, but the angle stays 120 and the axis comes back with unit length.
  Quaternion::AngleAxis(120.0f, Vector3(0, 0, 2)).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 120.0f, 1e-3f);
  EXPECT_TRUE(Vector3::Approximately(axis, Vector3::forward()));
  Quaternion::identity().ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  // Identity has no axis of its own, so only unit length is required and not a particular
  // direction.
  EXPECT_FLOAT_EQ(axis.magnitude(), 1.0f);
}

// Equality compares components, so it tells q from its negative although both rotate alike. Use
// Approximately to ask whether two rotations match; it still separates a difference of one degree.
TEST(QuaternionTest, ApproximatelyTreatsNegatedQuaternionsAsEqual) {
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  EXPECT_TRUE(Quaternion::Approximately(q, Quaternion(-q.x, -q.y, -q.z, -q.w)));
  EXPECT_FALSE(Quaternion::Approximately(q, Quaternion::Euler(10, 21, 30)));
  EXPECT_NE(q, Quaternion(-q.x, -q.y, -q.z, -q.w));
}

}  // namespace
}  // namespace engine
