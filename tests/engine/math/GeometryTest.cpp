/*
 * Checks the edge rules of Rect, Ray and Bounds, where an off-by-one-side mistake would be easiest
 * to make. Rect leaves out its maximum edges while Bounds includes its faces, so the two must not
 * be treated alike. The ray test relies on Ray normalising its direction, which makes the hit
 * distances lengths in world units.
 */
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "tests/engine/math/MathPrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// The rectangle spans x 10 to 40 and y 20 to 60. With the maximum edges left out, a point on the
// border shared by two adjacent rectangles belongs to just one of them.
TEST(RectTest, ContainsIncludesMinimumEdgesOnly) {
  const Rect r(10, 20, 30, 40);
  struct Case { Vector2 point; bool inside; };
  const std::vector<Case> cases = {
      {{10, 20}, true},  {{25, 40}, true},  {{39.99f, 59.99f}, true}, {{40, 30}, false},
      {{20, 60}, false}, {{40, 60}, false}, {{9.99f, 30}, false},     {{20, 19.99f}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << testing::PrintToString(c.point);
}

TEST(RectTest, EdgesAndOverlap) {
  const Rect r = Rect::MinMaxRect(1, 2, 5, 8);
  EXPECT_EQ(r, Rect(1, 2, 4, 6));
  EXPECT_EQ(r.xMax(), 5.0f);
  EXPECT_EQ(r.yMax(), 8.0f);
  EXPECT_EQ(r.center(), Vector2(3, 5));
  EXPECT_EQ(r.size(), Vector2(4, 6));
  EXPECT_EQ(r.position(), Vector2(1, 2));
  EXPECT_TRUE(r.Overlaps(Rect(4, 7, 10, 10)));
  EXPECT_FALSE(r.Overlaps(Rect(5, 2, 1, 1)));  // touching the right edge only
  EXPECT_FALSE(r.Overlaps(Rect(-3, -3, 1, 1)));
}

TEST(RayTest, DirectionIsNormalised) {
  const Ray ray(Vector3(1, 1, 1), Vector3(0, 0, 5));
  EXPECT_EQ(ray.direction, Vector3::forward());
  // The input direction has length 5; unnormalised, this point would lie at z = 11 instead of 3.
  EXPECT_EQ(ray.GetPoint(2), Vector3(1, 1, 3));
}

TEST(BoundsTest, MinMaxContainsAndEncapsulate) {
  // The arguments are centre and full size, so the box reaches half of 2 either way from (0, 1,
  // 0).
  Bounds b(Vector3(0, 1, 0), Vector3(2, 2, 2));
  EXPECT_EQ(b.min(), Vector3(-1, 0, -1));
  EXPECT_EQ(b.max(), Vector3(1, 2, 1));
  EXPECT_TRUE(b.Contains(Vector3(1, 2, 1)));
  EXPECT_FALSE(b.Contains(Vector3(1.01f, 1, 0)));
  // Grows only the sides the point lies beyond: x up to 3 and y down to -1, with z unchanged.
  b.Encapsulate(Vector3(3, -1, 0));
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
  EXPECT_EQ(b.max(), Vector3(3, 2, 1));
  EXPECT_EQ(b.size(), Vector3(4, 3, 2));
}

// The box spans z 9 to 11, hence distance 9 from the origin. The diagonal ray goes from (-5, 0, 5)
// to the edge at (-1, 0, 9), 4 units along both axes, which is 4 * sqrt(2). A start inside reports
// 0.
TEST(BoundsTest, IntersectRay) {
  const Bounds box(Vector3(0, 0, 10), Vector3(2, 2, 2));
  struct Case { Vector3 origin, direction; bool hit; float distance; };
  const std::vector<Case> cases = {
      {{0, 0, 0}, {0, 0, 1}, true, 9.0f},            // straight ahead
      {{0, 0, 20}, {0, 0, -1}, true, 9.0f},          // from behind the box, facing it
      {{0, 0, 0}, {0, 0, -1}, false, 0.0f},          // box is behind the ray
      {{0, 0, 10}, {1, 0, 0}, true, 0.0f},           // starting inside
      {{5, 0, 10}, {-1, 0, 0}, true, 4.0f},          // from the side
      {{0, 2, 0}, {0, 0, 1}, false, 0.0f},           // parallel, above the box
      {{0, 1, 0}, {0, 0, 1}, true, 9.0f},            // parallel, grazing the top face
      {{-5, 0, 5}, {1, 0, 1}, true, 4.0f * 1.41421356f},  // diagonal onto the box's edge
      {{3, 3, 0}, {0, 0, 1}, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.origin) + " along " + testing::PrintToString(c.direction));
    float distance = -1.0f;
    EXPECT_EQ(box.IntersectRay(Ray(c.origin, c.direction), distance), c.hit);
    // On a miss the distance is left unchecked, so these cases promise nothing about its value.
    if (c.hit) {
      EXPECT_NEAR(distance, c.distance, 1e-4f);
    }
  }
}

}  // namespace
}  // namespace engine
