// Safes of every lock kind played through the screens, the map chosen through the game scene's
// test override: the combination, wire and cube-path locks, and a three-lock safe lock by lock.
#include "tests/e2e/GamePlay.h"

#include "game/locks/LockCube.h"
#include "game/locks/LockDial.h"
#include "game/locks/LockPassword.h"
#include "game/locks/LockWire.h"
#include "game/locks/TouchCube.h"
#include "game/locks/TouchWireRotate.h"

#include "engine/anim/Animator.h"
#include "engine/services/PlayerPrefs.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace game::testing {
namespace {

using engine::PlayerPrefs;

/// Whether a lock takes the player's touches now.
bool TakesInput(LockControl* lock) {
  // Each lock kind keeps its own touch object, and b_RelieveTouch set on it means that touches are
  // not taken. A lock whose touch object is null counts as not taking input.
  if (auto* dial = dynamic_cast<LockDial*>(lock)) return dial->sTouchBoxRotate && !dial->sTouchBoxRotate->b_RelieveTouch;
  if (auto* wire = dynamic_cast<LockWire*>(lock)) return wire->sTouchWireRotate && !wire->sTouchWireRotate->b_RelieveTouch;
  if (auto* cube = dynamic_cast<LockCube*>(lock)) return cube->sTouchCube && !cube->sTouchCube->b_RelieveTouch;
  if (auto* password = dynamic_cast<LockPassword*>(lock)) {
    // This lock has a touch object per wheel, and one wheel that takes touches is enough.
    for (const PasswordData& wheel : password->lis_PasswordData) {
      if (wheel.sTouchPassRotate && !wheel.sTouchPassRotate->b_RelieveTouch) return true;
    }
  }
  // Reached for a null lock too, since dynamic_cast of a null pointer gives null.
  return false;
}

struct LockKindCase {
  const char* map;
  const char* kind;
};

class EveryLockTest : public GamePlay, public ::testing::WithParamInterface<LockKindCase> {};

TEST_P(EveryLockTest, ASafeOfTheKindOpensThroughTheScreensAndPaysItsWin) {
  Home();
  // Both overrides are set before the level starts, because the start is what has to pick them up.
  Scene()->Level = GetParam().map;
  Scene()->Award = "Award_Teacup";
  MapControl* map = StartLevel();
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->lis_LockData.size(), 1u);
  LockControl* lock = map->lis_LockData[0].sLockControl.get();
  ASSERT_NE(lock, nullptr);
  // The text of typeid names is up to the compiler. With GCC and Clang it is a mangled name that
  // contains the class name, so the test searches for the kind and doesn't compare the whole.
  EXPECT_NE(std::string(typeid(*lock).name()).find(GetParam().kind), std::string::npos) << typeid(*lock).name();
  OpenSafe(map);
  EXPECT_TRUE(lock->b_Unlocked);
  Until([] { return Open<WinPanel>() != nullptr; }, "the result panel");
  EXPECT_EQ(PlayerPrefs::GetInt(std::string("Achieve_") + GetParam().map), 1);
}

// The kind becomes the suffix of the test's name, so each must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, EveryLockTest,
                         ::testing::Values(LockKindCase{"2_1", "LockPassword"}, LockKindCase{"3_1", "LockWire"},
                                           LockKindCase{"4_1", "LockCube"}),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST_F(GamePlay, AThreeLockSafeOpensLockByLockOnlyTheActiveOneTakingInput) {
  Home();
  Scene()->Level = "6_1";
  Scene()->Award = "Award_Teacup";
  MapControl* map = StartLevel();
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->lis_LockData.size(), 3u);
  // The callback below tests this reference before each use, so it does nothing once the map has
  // gone.
  engine::Ref<MapControl> level(map);
  std::vector<int> unlockSeen;
  bool oneAtATime = true;
  OpenSafe(map, [&] {
    if (!level) return;
    int taking = 0;
    for (const LockData& data : level->lis_LockData) taking += TakesInput(data.sLockControl.get()) ? 1 : 0;
    // Once false it stays false, so a single moment with two active locks fails the test at the
    // end.
    oneAtATime = oneAtATime && taking <= 1;
    const int unlock = level->an_Box->GetInteger("unlock");
    // Records a value when it differs from the last one kept: readings of 0, 1, 1, 2, 3 give {1,
    // 2, 3}. A step back would add an entry and fail the comparison.
    if (unlock > 0 && (unlockSeen.empty() || unlockSeen.back() != unlock)) unlockSeen.push_back(unlock);
  });
  EXPECT_TRUE(oneAtATime) << "never two locks taking input at once";
  EXPECT_EQ(unlockSeen, (std::vector<int>{1, 2, 3}));
  Until([] { return Open<WinPanel>() != nullptr; }, "the result panel");
}

}  // namespace
}  // namespace game::testing
