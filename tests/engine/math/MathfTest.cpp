/*
 * Checks the scalar helpers of Mathf at the points where simple formulas go wrong: negative input
 * to wrapping, angles across 0, ties in rounding, floats too large for an int, and interpolation
 * outside 0 to 1. The tests are independent of each other and share no state.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace engine {
namespace {

// The result lies in [0, length): exact multiples give 0, and -10 gives 350, where fmod would keep
// the sign and return -10.
TEST(MathfTest, RepeatWrapsIntoRange) {
  struct Case { float t, length, expected; };
  const std::vector<Case> cases = {
      {0.0f, 360.0f, 0.0f},   {370.0f, 360.0f, 10.0f}, {-10.0f, 360.0f, 350.0f},
      {720.0f, 360.0f, 0.0f}, {2.5f, 1.0f, 0.5f},      {-0.25f, 1.0f, 0.75f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.expected) << c.t << " % " << c.length;
}

// The wave repeats every 2 * length. With length 2, 3 is on the way back at 4 - 3 = 1, and -1
// wraps to 3 and so also gives 1.
TEST(MathfTest, PingPongBouncesBetweenZeroAndLength) {
  EXPECT_FLOAT_EQ(Mathf::PingPong(0.5f, 2.0f), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 2.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(-1.0f, 2.0f), 1.0f);
}

// The difference is wrapped to at most half a turn: 350 to 10 is -340, which becomes 20. Half a
// turn reads as +180, also when it comes from 540.
TEST(MathfTest, DeltaAngleIsShortestSignedDifference) {
  struct Case { float current, target, expected; };
  const std::vector<Case> cases = {
      {0.0f, 90.0f, 90.0f},    {90.0f, 0.0f, -90.0f}, {350.0f, 10.0f, 20.0f},  {10.0f, 350.0f, -20.0f},
      {0.0f, 180.0f, 180.0f},  {0.0f, 540.0f, 180.0f}, {-720.0f, 30.0f, 30.0f}, {1080.0f, -45.0f, -45.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " -> " << c.target;
  }
  // The result is not wrapped back: 350 + 0.5 * 20 stays 360 and does not become 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
}

// The tolerance scales with the operands. A gap of 0.5 passes at a million, yet 1e-10 fails
// against 0, so do not use this to test for nearly zero.
TEST(MathfTest, ApproximatelyIsRelative) {
  struct Case { float a, b; bool expected; };
  const std::vector<Case> cases = {
      {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.0001f, false},    {1e6f, 1e6f + 0.5f, true},
      {1e6f, 1e6f + 2.0f, false}, {0.0f, 0.0f, true},        {0.0f, 1e-10f, false},
      {-1.0f, 1.0f, false},       {0.1f + 0.2f, 0.3f, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " ~ " << c.b;
}

// Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Floor and ceil go by direction,
// not towards zero: -2.5 gives -3 and -2.
TEST(MathfTest, RoundingToInt) {
  struct Case { float v; int round, floor, ceil; };
  const std::vector<Case> cases = {
      {2.5f, 2, 2, 3},    {3.5f, 4, 3, 4},     {-2.5f, -2, -3, -2}, {0.5f, 0, 0, 1},
      {1.4f, 1, 1, 2},    {-1.6f, -2, -2, -1}, {7.0f, 7, 7, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.v), c.round) << c.v;
    EXPECT_EQ(Mathf::FloorToInt(c.v), c.floor) << c.v;
    EXPECT_EQ(Mathf::CeilToInt(c.v), c.ceil) << c.v;
  }
}

// Casting a float that does not fit in an int is undefined in C++, so the limits have to be
// applied before the cast. NaN has no nearest limit and gives 0.
TEST(MathfTest, ToIntSaturatesOutOfRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  EXPECT_EQ(Mathf::RoundToInt(1e20f), kMax);
  EXPECT_EQ(Mathf::FloorToInt(-1e20f), kMin);
  EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), kMax);
  EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(MathfTest, InterpolationAndClamping) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, 1.5f), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f);
  // Equal ends would divide by zero; the answer is 0 whatever the value.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  // The step of 3 would overshoot to 12, so it stops on the target.
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  EXPECT_EQ(Mathf::Clamp(15, 0, 10), 10);
  EXPECT_FLOAT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
  // Zero counts as positive, so Sign does not return 0 here.
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
}

}  // namespace
}  // namespace engine
