/*
 * Casts rays into small scenes and checks which collider is hit, how far away and with which
 * surface normal. Each scene is built while a Harness is alive: the fixture holds one per test,
 * and the filter table makes a new one per case. The expected distances rest on the default
 * shapes, a box one unit wide and a sphere of radius 0.5, so a box centred at z = 5 is met at 4.5.
 * The last test counts the registered colliders directly as they are enabled, disabled and
 * destroyed.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Physics.h"
#include "engine/scene/SphereCollider.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace engine;
using engine::testing::Harness;

namespace {

// Compares each component with an absolute tolerance. The checks are not fatal, so one call can
// report all three components.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The position is set after parenting and is a world position: under a parent scaled by 2 in z, a
// box placed at z = 10 is still centred at 10. The tests never delete the returned pointer; they
// remove a box through its game object.
BoxCollider* MakeBox(const std::string& name, const Vector3& position, Transform* parent = nullptr) {
  auto* box = GameObject::Create(name, parent)->AddComponent<BoxCollider>();
  box->transform()->SetPosition(position);
  return box;
}

// Starts at the origin with a unit direction, so a hit's distance equals the z of the point hit.
const Ray kAlongZ({0, 0, 0}, {0, 0, 1});

class PhysicsTest : public ::testing::Test {
 protected:
  Harness harness;
};

// Objects are created out of distance order, so the sorted result cannot come from creation order.
// The box at x = 3 spans 2.5 to 3.5 and lies off the ray, which is why three hits are expected
// from four colliders.
TEST_F(PhysicsTest, TheClosestColliderIsHitAndAllAreListedNearestFirst) {
  MakeBox("Far", {0, 0, 10});
  BoxCollider* nearBox = MakeBox("Near", {0, 0, 5});
  auto* sphere = GameObject::Create("Ball")->AddComponent<SphereCollider>();
  sphere->transform()->SetPosition({0, 0, 7});
  MakeBox("Aside", {3, 0, 2});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
  EXPECT_EQ(hit.collider, nearBox);
  EXPECT_EQ(hit.gameObject, nearBox->gameObject());
  EXPECT_EQ(hit.transform, nearBox->transform());
  // The near face is at 5 - 0.5 = 4.5, and its normal points back towards the ray's origin.
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);
  ExpectNear(hit.point, {0, 0, 4.5f});
  ExpectNear(hit.normal, {0, 0, -1});

  const std::vector<RaycastHit> all = Physics::RaycastAll(kAlongZ);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].gameObject->name(), "Near");
  EXPECT_EQ(all[1].gameObject->name(), "Ball");
  EXPECT_FLOAT_EQ(all[1].distance, 6.5f);
  EXPECT_EQ(all[2].gameObject->name(), "Far");
  // Nothing lies behind the origin, so a line through the colliders is not enough; they must be
  // ahead of the ray.
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1})));
}

// One row of the filter table. The setup function changes the near box after both boxes exist, and
// the cast then uses the row's distance and mask.
struct FilterCase {
  std::string name;
  std::function<void(BoxCollider* nearBox)> setup;
  float maxDistance;
  int layerMask;
  std::string expected;  ///< The object hit, or "" for none.
};

TEST(PhysicsFilterTest, CastsRespectLayersDistanceAndWhatIsRunning) {
  const float inf = Mathf::Infinity;
  // Near sits on layer 8 and Far on layer 0, so a mask of bit 0 sees only Far. The faces are at
  // 4.5 and 9.5: a reach of 4.4 finds nothing, 4.5 counts as a hit because the limit is inclusive,
  // and 9.0 with the far mask falls short. Layer 2 is left out of the default mask but is part of
  // kAllLayers.
  const std::vector<FilterCase> cases = {
      {"everything in reach", [](BoxCollider*) {}, inf, Physics::kDefaultRaycastLayers, "Near"},
      {"mask of the far layer", [](BoxCollider*) {}, inf, LayerMask::Bit(0), "Far"},
      {"mask of nothing", [](BoxCollider*) {}, inf, LayerMask::kNothing, ""},
      {"short of the near face", [](BoxCollider*) {}, 4.4f, Physics::kDefaultRaycastLayers, ""},
      {"exactly at the near face", [](BoxCollider*) {}, 4.5f, Physics::kDefaultRaycastLayers, "Near"},
      {"between the two", [](BoxCollider*) {}, 9.0f, LayerMask::Bit(0), ""},
      {"near object inactive", [](BoxCollider* b) { b->gameObject()->SetActive(false); }, inf,
       Physics::kDefaultRaycastLayers, "Far"},
      {"near parent inactive", [](BoxCollider* b) { b->transform()->parent()->gameObject()->SetActive(false); }, inf,
       Physics::kDefaultRaycastLayers, "Far"},
      {"near collider disabled", [](BoxCollider* b) { b->SetEnabled(false); }, inf, Physics::kDefaultRaycastLayers,
       "Far"},
      {"near collider enabled again",
       [](BoxCollider* b) {
         // Switching the object off and on must register the collider again, not just leave it
         // enabled.
         b->gameObject()->SetActive(false);
         b->gameObject()->SetActive(true);
       },
       inf, Physics::kDefaultRaycastLayers, "Near"},
      {"near object being destroyed", [](BoxCollider* b) { Object::Destroy(b->gameObject()); }, inf,
       Physics::kDefaultRaycastLayers, "Far"},
      {"near on Ignore Raycast, default mask", [](BoxCollider* b) { b->gameObject()->SetLayer(2); }, inf,
       Physics::kDefaultRaycastLayers, "Far"},
      {"near on Ignore Raycast, every layer", [](BoxCollider* b) { b->gameObject()->SetLayer(2); }, inf,
       Physics::kAllLayers, "Near"},
      {"near is a trigger", [](BoxCollider* b) { b->SetIsTrigger(true); }, inf, Physics::kDefaultRaycastLayers, "Near"},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new harness keeps one case's objects out of the next; a Near box left over from an earlier
    // row would spoil the rows that expect Far.
    Harness h;
    Transform* holder = GameObject::Create("Holder")->transform();
    BoxCollider* nearBox = MakeBox("Near", {0, 0, 5}, holder);
    nearBox->gameObject()->SetLayer(8);
    MakeBox("Far", {0, 0, 10});
    // Runs before the cast with no step between, so a box passed to Destroy must be ignored at
    // once, even while its removal is pending.
    c.setup(nearBox);
    RaycastHit hit;
    const bool hitSomething = Physics::Raycast(kAlongZ, hit, c.maxDistance, c.layerMask);
    // The hit's object is read only after a successful cast; a miss is compared as an empty name.
    EXPECT_EQ(hitSomething ? hit.gameObject->name() : std::string(), c.expected);
    EXPECT_EQ(Physics::RaycastAll(kAlongZ, c.maxDistance, c.layerMask).empty(), c.expected.empty());
  }
}

TEST_F(PhysicsTest, RotatedAndScaledBoxesAreTestedInTheirOwnSpace) {
  // Turned a quarter about y, a long box lies along the ray.
  BoxCollider* turned = MakeBox("Turned", {0, 0, 10});
  // After the quarter turn the length of 4 runs along z, from 8 to 12, and the width in x is only
  // 1. A ray at x = 1.5 would have met the unturned box but now passes it.
  turned->SetSize({4, 1, 1});
  turned->transform()->SetEulerAngles({0, 90, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
  EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
  ExpectNear(hit.normal, {0, 0, -1});
  EXPECT_FALSE(Physics::Raycast(Ray({1.5f, 0, 0}, {0, 0, 1})));
  // Removed at once, not at the next step, because its face at z = 8 would otherwise block the
  // next ray.
  Object::DestroyImmediate(turned->gameObject());

  // At 45 degrees the ray meets a slanted face.
  BoxCollider* slanted = MakeBox("Slanted", {0, 0, 10});
  slanted->transform()->SetEulerAngles({0, 45, 0});
  // The offset of 0.2 keeps the ray off the edge where two faces meet. That edge is at 10 -
  // sqrt(0.5), about 9.293, and the 45 degree face recedes by 0.2 over the offset, giving about
  // 9.493.
  ASSERT_TRUE(Physics::Raycast(Ray({0.2f, 0, 0}, {0, 0, 1}), hit));
  EXPECT_NEAR(hit.distance, 10.2f - std::sqrt(0.5f), 1e-4f);
  ExpectNear(hit.normal, Vector3(1, 0, -1).normalized());
  Object::DestroyImmediate(slanted->gameObject());

  // A parent's uneven scale stretches the box, and its centre offset with it.
  Transform* scaled = GameObject::Create("Scaled")->transform();
  scaled->SetLocalScale({4, 1, 2});
  BoxCollider* stretched = MakeBox("Stretched", {0, 0, 10}, scaled);
  // The offset of 0.5 is scaled by 4 to 2, and the width becomes 4, so the box covers x from 0 to
  // 4. Its depth of 2 puts it between z = 9 and z = 11. Rays at x = 3.9 and x = -0.1 probe either
  // side of these limits.
  stretched->SetCenter({0.5f, 0, 0});
  ASSERT_TRUE(Physics::Raycast(Ray({3.9f, 0, 0}, {0, 0, 1}), hit));
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
  ExpectNear(hit.normal, {0, 0, -1});
  EXPECT_FALSE(Physics::Raycast(Ray({-0.1f, 0, 0}, {0, 0, 1})));
  ASSERT_TRUE(Physics::Raycast(Ray({10, 0, 10}, {-1, 0, 0}), hit));
  EXPECT_NEAR(hit.distance, 6.0f, 1e-4f);
  ExpectNear(hit.normal, {1, 0, 0});
  const Bounds bounds = stretched->bounds();
  ExpectNear(bounds.min(), {0, -0.5f, 9});
  ExpectNear(bounds.max(), {4, 0.5f, 11});
}

TEST_F(PhysicsTest, SpheresScaleByTheirLargestAxis) {
  auto* sphere = GameObject::Create("Ball")->AddComponent<SphereCollider>();
  sphere->transform()->SetPosition({0, 0, 10});
  // The radius becomes 0.5 * 3 = 1.5 in every direction, so the sphere stays round: it is met at
  // 10 - 1.5 = 8.5, and the rays at x = 1.4 and 1.6 bracket its edge.
  sphere->transform()->SetLocalScale({1, 3, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
  EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
  ExpectNear(hit.normal, {0, 0, -1});
  ASSERT_TRUE(Physics::Raycast(Ray({1.4f, 0, 0}, {0, 0, 1}), hit)) << "the radius grew in x too";
  EXPECT_FALSE(Physics::Raycast(Ray({1.6f, 0, 0}, {0, 0, 1})));
  ExpectNear(sphere->bounds().size(), {3, 3, 3});
}

TEST_F(PhysicsTest, ARayStartingInsideAShapeDoesNotHitIt) {
  // The origin lies inside both this box and the sphere. Neither may report its far side, at 2 and
  // 3, so the first hit is the box beyond them.
  MakeBox("Around", {0, 0, 0})->SetSize({4, 4, 4});
  auto* sphere = GameObject::Create("Ball")->AddComponent<SphereCollider>();
  sphere->SetRadius(3);
  BoxCollider* beyond = MakeBox("Beyond", {0, 0, 10});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
  EXPECT_EQ(hit.collider, beyond);
}

TEST_F(PhysicsTest, TheRegistryFollowsEnablingAndDestruction) {
  // Counts are compared with this starting value, so the test does not assume an empty registry.
  const std::size_t before = Physics::colliderCount();
  BoxCollider* box = MakeBox("Box", {0, 0, 5});
  auto* sphere = GameObject::Create("Ball")->AddComponent<SphereCollider>();
  EXPECT_EQ(Physics::colliderCount(), before + 2);
  box->SetEnabled(false);
  EXPECT_EQ(Physics::colliderCount(), before + 1);
  box->SetEnabled(true);
  sphere->gameObject()->SetActive(false);
  EXPECT_EQ(Physics::colliderCount(), before + 1);
  Object::Destroy(box->gameObject());
  // Destroy is completed by a step, so the count is checked after one. The sphere still exists
  // here but is inactive, which brings the count back to the start.
  harness.Step();
  EXPECT_EQ(Physics::colliderCount(), before);
  GameObject* inactive = GameObject::Create("Inactive");
  inactive->SetActive(false);
  inactive->AddComponent<BoxCollider>();
  EXPECT_EQ(Physics::colliderCount(), before) << "a collider of an inactive object is not listed";
}

}  // namespace
