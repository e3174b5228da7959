// The shipped level maps of the wire lock level, played through the map's camera with injected
// pointer input.
#include "game/locks/LockWire.h"
#include "game/locks/TouchWireRotate.h"
#include "game/scene/MapControl.h"
#include "game/startup/MapTemplate.h"
#include "tests/game/scene/ShippedMap.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game {
namespace {

class WireMapTest : public ::testing::TestWithParam<int> {
 protected:
  // Registration comes first because starting a map relies on its content types being known.
  WireMapTest() { testing::RegisterMapContentTypes(); }

  /// The level's map started as the game scene starts it, with the box come to rest.
  MapControl* StartLevel(const std::shared_ptr<const MapTemplate>& row) {
    MapControl* map = testing::StartShippedMap(row);
    // A map that failed to start is returned as null without waiting, which leaves the test's own
    // assertion to report it.
    if (map != nullptr) testing::WaitForTheSafe(harness, map);
    return map;
  }

  engine::testing::Harness harness;
};

TEST_P(WireMapTest, TheTiltPartTakesDragsThroughTheLevelCameraAndOpensTheSafe) {
  const std::string key = "3_" + std::to_string(GetParam());
  const auto row = MapTemplate::Tem(key);
  ASSERT_TRUE(row) << key;
  MapControl* map = StartLevel(row);
  ASSERT_NE(map, nullptr) << row->LevelPrefab;
  ASSERT_EQ(map->lis_LockData.size(), 1u);
  // The cast gives null for any other kind of lock, so a level with the wrong door stops at the
  // next check.
  auto* lock = dynamic_cast<LockWire*>(map->lis_LockData[0].sLockControl.get());
  ASSERT_NE(lock, nullptr) << "the door carries a wire lock";
  TouchWireRotate* widget = lock->sTouchWireRotate.get();
  engine::Animator* lamp = lock->an_ShowLigth.get();
  ASSERT_NE(widget, nullptr);
  ASSERT_NE(lamp, nullptr);
  EXPECT_FALSE(widget->b_RelieveTouch) << "the only lock takes touches";
  EXPECT_TRUE(lamp->GetBool("b_CanTouch"));
  EXPECT_EQ(lamp->GetCurrentAnimatorStateInfo().name, "Ready");
  engine::Transform* ready = lamp->transform()->Find("Ready");
  engine::Transform* glow = lamp->transform()->Find("Glow");
  ASSERT_NE(ready, nullptr);
  ASSERT_NE(glow, nullptr);
  EXPECT_TRUE(ready->gameObject()->activeSelf()) << "the lamp shows the lock takes input";
  EXPECT_FALSE(glow->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(lock->f_Range, 40.0f);
  EXPECT_EQ(lock->v3_Angle, widget->v3_StartAngle);

  // Drag five steps along y, away from the nearer limit, over the part as the camera sees it.
  const engine::Vector3 part = engine::Camera::main()->WorldToScreenPoint(widget->transform()->position());
  // Heading toward zero leaves room for five degrees: a start of -30 goes up to -25, and one of 30
  // goes down to 25, so the limit never cuts the drag short.
  const float direction = lock->v3_Angle.x < 0.0f ? 1.0f : -1.0f;
  const engine::Vector3 start = lock->v3_Angle;
  harness.PointerDown(part.x, part.y);
  harness.Step();
  for (int i = 1; i <= 5; ++i) {
    // Each frame adds 4 pixels, more than the step distance, and so makes one degree. The x
    // position stays fixed, which keeps the y tilt unchanged.
    harness.PointerMove(part.x, part.y + direction * 4.0f * static_cast<float>(i));
    harness.Step();
  }
  EXPECT_FLOAT_EQ(lock->v3_Angle.x, start.x + 5.0f * direction);
  EXPECT_FLOAT_EQ(lock->v3_Angle.y, start.y);

  // The target is random, so it is moved to the tilt just reached while the pointer is still down;
  // the release then happens exactly on target.
  lock->f_UnlockAngleX = lock->v3_Angle.x;
  lock->f_UnlockAngleY = lock->v3_Angle.y;
  harness.PointerUp();
  harness.Step();
  EXPECT_TRUE(lock->b_Unlocked);
  EXPECT_TRUE(map->b_IsGameEnd);
  EXPECT_TRUE(harness.StepUntil([&] { return lamp->GetBool("b_Open"); }, 10.0)) << "the lamp lights with the safe";
  // Gives the animator time to swap the Ready object for the Glow one after the flag is set.
  harness.StepFor(1.0);
  EXPECT_TRUE(glow->gameObject()->activeSelf());
  EXPECT_FALSE(ready->gameObject()->activeSelf());
}

// The upper bound is exclusive, so this plays levels 3_1 to 3_5.
INSTANTIATE_TEST_SUITE_P(Levels, WireMapTest, ::testing::Range(1, 6));

}  // namespace
}  // namespace game
