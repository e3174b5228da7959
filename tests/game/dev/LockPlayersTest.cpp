// The autoplayer's dial, combination, wire and cube-path players, each opening shipped maps of
// its lock with pointer input alone, through the map's own camera.
#include "game/dev/CubePlayer.h"
#include "game/dev/DialPlayer.h"
#include "game/dev/PasswordPlayer.h"
#include "game/dev/PlayerHands.h"
#include "game/dev/TapPlayer.h"
#include "game/dev/WirePlayer.h"
#include "game/locks/LockDial.h"
#include "game/scene/MapControl.h"
#include "game/startup/GameSetting.h"
#include "game/startup/MapTemplate.h"
#include "tests/game/scene/ShippedMap.h"

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Screen.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

/// Game seconds a player is given to open a safe: far more than any of them needs.
constexpr double kOpenBound = 60.0;

struct Level {
  /// The map's row in the map table.
  std::string key;
  /// The player for the map's lock.
  std::function<std::unique_ptr<LockPlayer>()> player;
  /// A player for another kind of lock, which must leave this one alone.
  std::function<std::unique_ptr<LockPlayer>()> stranger;
};

template <class T>
std::function<std::unique_ptr<LockPlayer>()> Make() {
  return [] { return std::make_unique<T>(); };
}

/// A shipped map started as the game scene starts it, played a frame at a time by lock players
/// through the harness's pointer.
class MapPlayTest : public ::testing::Test {
 protected:
  MapPlayTest() { testing::RegisterMapContentTypes(); }

  /// The map of a row built and started as the game scene starts it; the safe is still dropping in.
  MapControl* StartLevel(const std::string& key) {
    MapControl* map = testing::StartShippedMap(MapTemplate::Tem(key));
    map_ = engine::Ref<MapControl>(map);
    return map;
  }

  /// Lets the players play a frame at a time as the autoplayer does, the first with a lock to
  /// play taking the frame, until the map's locks are all open or the game time runs out; true
  /// when they opened.
  bool PlayUntilOpen(const std::vector<LockPlayer*>& players) {
    for (double t = 0; t < kOpenBound; t += engine::testing::Harness::kFrame) {
      if (!map_) return false;
      if (map_->b_IsGameEnd) return true;
      if (!hands.Busy()) {
        for (LockPlayer* player : players) {
          if (!player->Play(hands)) continue;
          ++played;
          break;
        }
      }
      harness.Step();
    }
    return map_ && map_->b_IsGameEnd;
  }

  /// Lets the player try for a while; the frames it said it played.
  int PlayFor(LockPlayer& player, double seconds) {
    int frames = 0;
    for (double t = 0; t < seconds; t += engine::testing::Harness::kFrame) {
      if (!hands.Busy()) frames += player.Play(hands) ? 1 : 0;
      harness.Step();
    }
    return frames;
  }

  /// Steps until the box waits for its locks (they have all started).
  bool LocksStarted() {
    return harness.StepUntil([&] { return map_ && map_->an_Box->GetCurrentAnimatorStateInfo().name == "Wait"; }, 10.0);
  }

  bool BoxOpened() {
    return harness.StepUntil(
        [&] { return map_ && map_->an_Box->GetCurrentAnimatorStateInfo().name == "Opened"; }, 10.0);
  }

  LockControl* OnlyLock() const {
    return map_ && map_->lis_LockData.size() == 1 ? map_->lis_LockData[0].sLockControl.get() : nullptr;
  }

  engine::testing::Harness harness;
  PlayerHands hands{harness.input()};
  engine::Ref<MapControl> map_;
  int played = 0;
};

class LockPlayersTest : public MapPlayTest, public ::testing::WithParamInterface<Level> {};

TEST_P(LockPlayersTest, ThePlayerOpensTheSafeAsItDropsInWithPointerInputAlone) {
  ASSERT_NE(StartLevel(GetParam().key), nullptr) << GetParam().key;
  std::unique_ptr<LockPlayer> player = GetParam().player();
  ASSERT_TRUE(PlayUntilOpen({player.get()})) << "the safe opened within " << kOpenBound << " s of game time";
  EXPECT_GT(played, 0);
  ASSERT_NE(OnlyLock(), nullptr);
  EXPECT_TRUE(OnlyLock()->b_Unlocked);
  EXPECT_TRUE(BoxOpened());
  harness.Step();
  EXPECT_FALSE(player->Play(hands)) << "an open lock leaves nothing to play";
  harness.Step();
  EXPECT_FALSE(engine::Input::GetMouseButton(0)) << "the finger is lifted";
}

TEST_P(LockPlayersTest, OnlyALockThatTakesInputIsPlayed) {
  ASSERT_NE(StartLevel(GetParam().key), nullptr) << GetParam().key;
  ASSERT_TRUE(LocksStarted());
  LockControl* lock = OnlyLock();
  ASSERT_NE(lock, nullptr);

  lock->TouchUnLock(true);
  std::unique_ptr<LockPlayer> player = GetParam().player();
  EXPECT_EQ(PlayFor(*player, 2.0), 0) << "a lock waiting for its turn is left alone";
  EXPECT_FALSE(lock->b_Unlocked);

  lock->TouchUnLock(false);
  std::unique_ptr<LockPlayer> stranger = GetParam().stranger();
  EXPECT_EQ(PlayFor(*stranger, 2.0), 0) << "a player of another kind of lock leaves it alone";
  EXPECT_FALSE(lock->b_Unlocked);

  EXPECT_TRUE(PlayUntilOpen({player.get()}));
  EXPECT_TRUE(lock->b_Unlocked);
}

INSTANTIATE_TEST_SUITE_P(Maps, LockPlayersTest,
                         ::testing::Values(Level{"1_1", Make<DialPlayer>(), Make<WirePlayer>()},
                                           Level{"1_5", Make<DialPlayer>(), Make<PasswordPlayer>()},
                                           Level{"2_1", Make<PasswordPlayer>(), Make<WirePlayer>()},
                                           Level{"2_4", Make<PasswordPlayer>(), Make<CubePlayer>()},
                                           Level{"3_1", Make<WirePlayer>(), Make<PasswordPlayer>()},
                                           Level{"4_1", Make<CubePlayer>(), Make<WirePlayer>()}),
                         [](const ::testing::TestParamInfo<Level>& info) { return "Map_" + info.param.key; });

TEST_F(MapPlayTest, TheTapPlayerPressesOnlyWhereTheTargetShowsOnScreenAndEveryPressCounts) {
  MapControl* map = StartLevel("Gold_1");
  ASSERT_NE(map, nullptr);
  TapPlayer player;
  int presses = 0;
  for (double t = 0; t < kOpenBound && map_ && !map_->b_IsGameEnd; t += engine::testing::Harness::kFrame) {
    if (!hands.Busy()) player.Play(hands);
    harness.Step();
    if (!engine::Input::GetMouseButtonDown(0)) continue;
    ++presses;
    const engine::Vector3 at = engine::Input::mousePosition();
    EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x < engine::Screen::width() && at.y < engine::Screen::height())
        << "a press off the screen at " << at.x << ", " << at.y << " after " << t << " s";
  }
  ASSERT_TRUE(map_ && map_->b_IsGameEnd);
  EXPECT_GT(presses, 0);
  EXPECT_EQ(map_->i_ClickCount, presses) << "every press lands on the target";
}

/// Safes of the highest lock level: three locks opened one after another, two of them of one kind.
class LockSequenceTest : public MapPlayTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(LockSequenceTest, ThePlayersOpenEachLockInTurn) {
  ASSERT_NE(StartLevel(GetParam()), nullptr) << GetParam();
  PasswordPlayer password;
  WirePlayer wire;
  CubePlayer cube;
  ASSERT_TRUE(PlayUntilOpen({&password, &wire, &cube})) << "the safe opened within " << kOpenBound << " s of game time";
  ASSERT_EQ(map_->lis_LockData.size(), 3u);
  for (const auto& data : map_->lis_LockData) EXPECT_TRUE(data.sLockControl->b_Unlocked);
  EXPECT_EQ(map_->i_Unlock, 3);
  EXPECT_TRUE(BoxOpened());
}

INSTANTIATE_TEST_SUITE_P(Maps, LockSequenceTest, ::testing::Values("6_2", "6_4"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return "Map_" + info.param; });

/// A dial whose target and knob are placed where its measure of distance bites: the dial counts a
/// target just below 360 and a knob just above 0 as far apart; and a finger that steps on before
/// the knob has answered its last step swings the knob about the target, on it but never inside
/// the narrower window where the finger lets go (the safes that pair a dial with other locks).
struct DialCase {
  std::string name;
  /// The map: a dial first, other locks after it.
  std::string key;
  float target;
  float knob;
};

/// Plays inside the frame with input of its own, as the autoplayer does: a component made before
/// the map, so that it decides before the locks have read the frame's input.
class InFramePlayer : public engine::Component {
 public:
  void Update() override {
    if (hands.Busy()) return;
    for (LockPlayer* player : players) {
      if (player->Play(hands)) return;
    }
  }

  engine::ScriptedInput input;
  PlayerHands hands{input};
  std::vector<LockPlayer*> players;
};

class DialPlayerTest : public MapPlayTest, public ::testing::WithParamInterface<DialCase> {};

TEST_P(DialPlayerTest, TheDialAndEveryLockAfterItOpen) {
  const DialCase& c = GetParam();
  auto* driver = engine::GameObject::Create("Player")->AddComponent<InFramePlayer>();
  ASSERT_NE(StartLevel(c.key), nullptr) << c.key;
  ASSERT_TRUE(LocksStarted());
  auto* dial = dynamic_cast<LockDial*>(map_->lis_LockData.front().sLockControl.get());
  ASSERT_NE(dial, nullptr);
  dial->f_UnlockAngle = c.target;
  dial->sTouchBoxRotate->f_UnlockAngle = c.target;
  dial->f_Angle = c.knob;
  dial->sTouchBoxRotate->rotationbutton->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, c.knob));

  DialPlayer dialPlayer;
  PasswordPlayer password;
  WirePlayer wire;
  CubePlayer cube;
  driver->players = {&dialPlayer, &password, &wire, &cube};
  ASSERT_TRUE(harness.StepUntil([&] { return map_ && map_->b_IsGameEnd; }, kOpenBound))
      << "the safe opened within " << kOpenBound << " s of game time";
  for (const auto& data : map_->lis_LockData) EXPECT_TRUE(data.sLockControl->b_Unlocked);
  const float d = dial->f_UnlockAngle - dial->f_Angle;
  EXPECT_TRUE(std::fabs(d) < dial->temp_Map->PassRange || std::fabs(d + 360.0f) < dial->temp_Map->PassRange)
      << "the knob rests where the dial counts it on target: " << dial->f_Angle;
}

INSTANTIATE_TEST_SUITE_P(Dials, DialPlayerTest,
                         ::testing::Values(DialCase{"TargetBelow360KnobAbove0", "1_5", 358, 2},
                                           DialCase{"TargetBelow360KnobAt0", "1_2", 359, 0},
                                           DialCase{"TargetAbove0KnobBelow360", "1_5", 2, 357},
                                           DialCase{"KnobJustShortOfTarget", "1_1", 120, 112},
                                           DialCase{"DialThenWire", "5_3", 159, 60},
                                           DialCase{"DialCubeWire", "6_1", 159, 120},
                                           DialCase{"DialWireDial", "6_3", 159, 30}),
                         [](const ::testing::TestParamInfo<DialCase>& info) { return info.param.name; });

}  // namespace
}  // namespace game
