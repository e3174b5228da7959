// The shipped level maps of the two- and three-lock safes, built from their table rows and played
// lock by lock through the level camera with injected pointer input.
#include "game/locks/LockDial.h"
#include "game/locks/LockPassword.h"
#include "game/locks/LockWire.h"
#include "game/locks/TouchBoxRotate.h"
#include "game/locks/TouchPassRotate.h"
#include "game/locks/TouchWireRotate.h"
#include "game/scene/MapControl.h"
#include "game/startup/MapTemplate.h"
#include "tests/game/locks/CubeTestBoard.h"
#include "tests/game/scene/ShippedMap.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using testing::CubePlayer;
using testing::RecordingBridge;

/// The screen below the level HUD's top bar, which covers the top 520 pixels.
constexpr float kScreenWidth = 1080.0f;
constexpr float kFreeTop = 1920.0f - 520.0f;

enum class Kind { Dial, Combination, Wire, Cube };

/// One lock of a map: its kind and, for a combination lock, its wheel count.
struct Expected {
  Kind kind;
  int wheels = 0;
};

struct Level {
  const char* key;
  std::vector<Expected> locks;
};

std::string LevelName(const ::testing::TestParamInfo<Level>& info) {
  return std::string("Map_") + info.param.key;
}

engine::Vector2 ScreenOf(const engine::Vector3& world) {
  const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
  return {p.x, p.y};
}

/// Plays one lock of a map with the finger, whatever its kind.
class LockHand {
 public:
  explicit LockHand(engine::testing::Harness& harness) : harness_(harness) {}

  /// Presses on the lock's touch part for a frame, moves a little and lifts; true when the lock
  /// took the press as the start of a drag.
  bool PressTakes(LockControl& lock) {
    const engine::Vector2 at = TouchPoint(lock);
    harness_.PointerDown(at.x, at.y);
    harness_.Step();
    harness_.PointerMove(at.x + 6.0f, at.y + 6.0f);
    harness_.Step();
    const bool taken = Dragging(lock);
    harness_.PointerUp();
    harness_.Step();
    harness_.StepFor(0.3);
    return taken;
  }

  /// Opens the lock through its widget.
  void Open(LockControl& lock) {
    if (auto* dial = dynamic_cast<LockDial*>(&lock)) return TurnDial(*dial);
    if (auto* wire = dynamic_cast<LockWire*>(&lock)) return TiltWire(*wire);
    if (auto* combination = dynamic_cast<LockPassword*>(&lock)) return SetCombination(*combination);
    if (auto* cube = dynamic_cast<LockCube*>(&lock)) return SolveBoard(*cube);
    FAIL() << "a lock of no known kind";
  }

 private:
  static engine::Vector2 TouchPoint(LockControl& lock) {
    if (auto* dial = dynamic_cast<LockDial*>(&lock)) {
      return ScreenOf(dial->sTouchBoxRotate->rotationbutton->transform()->position()) + engine::Vector2{20.0f, 0.0f};
    }
    if (auto* wire = dynamic_cast<LockWire*>(&lock)) return ScreenOf(wire->sTouchWireRotate->transform()->position());
    if (auto* combination = dynamic_cast<LockPassword*>(&lock)) {
      return ScreenOf(combination->lis_PasswordData[0].sTouchPassRotate->t_TouchButton->position());
    }
    auto& cube = dynamic_cast<LockCube&>(lock);
    return ScreenOf(cube.sTouchCube->ItemCubeStart->transform()->position());
  }

  static bool Dragging(LockControl& lock) {
    if (auto* dial = dynamic_cast<LockDial*>(&lock)) return dial->sTouchBoxRotate->b_IsTouch;
    if (auto* wire = dynamic_cast<LockWire*>(&lock)) return wire->sTouchWireRotate->b_IsTouch;
    if (auto* combination = dynamic_cast<LockPassword*>(&lock)) {
      return combination->lis_PasswordData[0].sTouchPassRotate->b_IsTouch;
    }
    return dynamic_cast<LockCube&>(lock).sTouchCube->b_IsTouch;
  }

  /// Circles the finger around the knob five degrees a frame, for at most three turns, until the
  /// knob points well within the pass range of the target, then lets go there.
  void TurnDial(LockDial& dial) {
    const engine::Vector2 centre = ScreenOf(dial.sTouchBoxRotate->rotationbutton->transform()->position());
    // Five-degree steps always pass a window of twice this; the knob's angle is compared without
    // wrapping, as the lock compares it on release.
    const float window = dial.temp_Map->PassRange - 1.0f;
    const auto onTarget = [&] { return std::fabs(dial.f_UnlockAngle - dial.f_Angle) < window; };
    harness_.PointerDown(centre.x + 20.0f, centre.y);
    harness_.Step();
    ASSERT_TRUE(dial.sTouchBoxRotate->b_IsTouch) << "the press lands on the dial";
    constexpr float kRadius = 120.0f;
    constexpr int kTurns = 3;
    for (int step = 0; step <= kTurns * 72 && !onTarget(); ++step) {
      const float a = static_cast<float>(step) * 5.0f * 3.14159265f / 180.0f;
      harness_.PointerMove(centre.x + kRadius * std::cos(a), centre.y + kRadius * std::sin(a));
      harness_.Step();
    }
    EXPECT_TRUE(onTarget()) << "the finger's turns leave the knob at " << dial.f_Angle << ", its target is "
                            << dial.f_UnlockAngle;
    harness_.PointerUp();
    harness_.Step();
  }

  /// Moves the finger three pixels a frame, up or down until the tilt about x sits on the
  /// target, then sideways for the tilt about y, and lets go.
  void TiltWire(LockWire& wire) {
    engine::Vector2 finger = ScreenOf(wire.sTouchWireRotate->transform()->position());
    harness_.PointerDown(finger.x, finger.y);
    harness_.Step();
    ASSERT_TRUE(wire.sTouchWireRotate->b_IsTouch) << "the press lands on the tilting part";
    constexpr int kMaxSteps = 200;
    for (int step = 0; step < kMaxSteps && std::fabs(wire.f_UnlockAngleX - wire.v3_Angle.x) > 0.5f; ++step) {
      finger.y += wire.f_UnlockAngleX > wire.v3_Angle.x ? 3.0f : -3.0f;
      harness_.PointerMove(finger.x, finger.y);
      harness_.Step();
    }
    for (int step = 0; step < kMaxSteps && std::fabs(wire.f_UnlockAngleY - wire.v3_Angle.y) > 0.5f; ++step) {
      // A finger moving right tilts the part the other way about y.
      finger.x += wire.f_UnlockAngleY > wire.v3_Angle.y ? -3.0f : 3.0f;
      harness_.PointerMove(finger.x, finger.y);
      harness_.Step();
    }
    harness_.PointerUp();
    harness_.Step();
  }

  /// Turns every wheel onto its digit, half a digit a frame so that no release flicks.
  void SetCombination(LockPassword& lock) {
    for (PasswordData& data : lock.lis_PasswordData) {
      TouchPassRotate* wheel = data.sTouchPassRotate.get();
      const engine::Vector2 centre = ScreenOf(wheel->t_TouchButton->position());
      const int digits = data.i_UnLockPassword - wheel->i_PassWord;
      harness_.PointerDown(centre.x, centre.y);
      harness_.Step();
      ASSERT_TRUE(wheel->b_IsTouch) << "the press lands on wheel " << wheel->i_Index;
      const float step = digits > 0 ? 18.0f : -18.0f;
      for (int k = 1; k <= 2 * std::abs(digits); ++k) {
        harness_.PointerMove(centre.x, centre.y + step * static_cast<float>(k));
        harness_.Step();
      }
      harness_.Step();
      harness_.PointerUp();
      harness_.Step();
      harness_.StepFor(0.2);
      EXPECT_EQ(wheel->i_PassWord, data.i_UnLockPassword);
    }
  }

  /// Draws a path through every visible cube from the start cube and lifts the finger.
  void SolveBoard(LockCube& lock) {
    CubePlayer player(harness_);
    player.puzzle = lock.sTouchCube.get();
    player.group = player.puzzle->sLayoutGroup.get();
    const std::vector<int> path = player.SolvingPath();
    ASSERT_FALSE(path.empty()) << "the board has a solving path";
    player.Draw(path);
    EXPECT_EQ(player.Path(), path) << "the finger drew the whole path";
    player.Lift();
    harness_.StepFor(0.5);
  }

  engine::testing::Harness& harness_;
};

/// Whether the lock's widget ignores touches.
bool Relieved(LockControl& lock) {
  if (auto* dial = dynamic_cast<LockDial*>(&lock)) return dial->sTouchBoxRotate->b_RelieveTouch;
  if (auto* wire = dynamic_cast<LockWire*>(&lock)) return wire->sTouchWireRotate->b_RelieveTouch;
  if (auto* combination = dynamic_cast<LockPassword*>(&lock)) {
    bool all = true;
    for (PasswordData& data : combination->lis_PasswordData) all = all && data.sTouchPassRotate->b_RelieveTouch;
    return all;
  }
  return dynamic_cast<LockCube&>(lock).sTouchCube->b_RelieveTouch;
}

/// The lamps that light when the lock opens: the dial's and the wire's, every wheel's.
std::vector<engine::Animator*> LampsOf(LockControl& lock) {
  if (auto* dial = dynamic_cast<LockDial*>(&lock)) return {dial->an_ShowLigth.get()};
  if (auto* wire = dynamic_cast<LockWire*>(&lock)) return {wire->an_ShowLigth.get()};
  std::vector<engine::Animator*> lamps;
  if (auto* combination = dynamic_cast<LockPassword*>(&lock)) {
    for (PasswordData& data : combination->lis_PasswordData) lamps.push_back(data.an_ShowLigth.get());
  }
  return lamps;
}

void ExpectKind(LockControl* lock, const Expected& expected) {
  ASSERT_NE(lock, nullptr);
  switch (expected.kind) {
    case Kind::Dial:
      EXPECT_NE(dynamic_cast<LockDial*>(lock), nullptr) << "a dial";
      break;
    case Kind::Wire:
      EXPECT_NE(dynamic_cast<LockWire*>(lock), nullptr) << "a wire lock";
      break;
    case Kind::Cube:
      EXPECT_NE(dynamic_cast<LockCube*>(lock), nullptr) << "a cube path";
      break;
    case Kind::Combination: {
      auto* combination = dynamic_cast<LockPassword*>(lock);
      ASSERT_NE(combination, nullptr) << "a combination lock";
      EXPECT_EQ(static_cast<int>(combination->lis_PasswordData.size()), expected.wheels);
      break;
    }
  }
}

/// Every corner of every mesh the lock shows projects in front of the camera, on the screen and
/// below the HUD's top bar.
void ExpectInView(LockControl& lock) {
  for (engine::MeshRenderer* renderer : lock.gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
    const engine::Bounds bounds = renderer->mesh()->bounds();
    engine::Transform* transform = renderer->transform();
    for (int corner = 0; corner < 8; ++corner) {
      const engine::Vector3 local{corner & 1 ? bounds.max().x : bounds.min().x,
                                  corner & 2 ? bounds.max().y : bounds.min().y,
                                  corner & 4 ? bounds.max().z : bounds.min().z};
      const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(transform->TransformPoint(local));
      ASSERT_TRUE(p.z > 0.0f && p.x > 0.0f && p.x < kScreenWidth && p.y > 0.0f && p.y < kFreeTop)
          << renderer->gameObject()->name() << " of " << lock.gameObject()->name() << " at " << p.x << ", " << p.y;
    }
  }
}

class MultiLockMapTest : public ::testing::TestWithParam<Level> {
 protected:
  MultiLockMapTest() {
    testing::RegisterMapContentTypes();
    engine::GameObject::Create("Application")->AddComponent<RecordingBridge>();
    SampleSound2D::Run().OnKey2Audio = [](const std::string&) { return SoundClipInfo{}; };
  }

  /// The level's map built from its template with its table row, started as the game scene
  /// starts it, recording where its riddles show and its once-only events, with the box come to
  /// rest.
  MapControl* StartLevel(const std::shared_ptr<const MapTemplate>& row) {
    MapControl* map = testing::StartShippedMap(row, [this](MapControl& started) {
      started.ED_OnChangeTips.Subscribe(
          [this](int, std::string, engine::GameObject* anchor) { tipAnchors.push_back(anchor); });
      started.ED_OnUnlockTimeStop.Subscribe([this] { ++timeStops; });
      started.ED_OnAttainStandard.Subscribe([this] { ++wins; });
    });
    if (map != nullptr) testing::WaitForTheSafe(harness, map);
    return map;
  }

  /// Which locks take touches: for each lock, whether its widget ignores them.
  static std::vector<bool> RelievedLocks(MapControl& map) {
    std::vector<bool> relieved;
    for (LockData& data : map.lis_LockData) relieved.push_back(Relieved(*data.sLockControl));
    return relieved;
  }

  /// For each lock, whether it ignores touches when only lock active takes them (none when active
  /// is count).
  static std::vector<bool> OnlyActive(int count, int active) {
    std::vector<bool> relieved;
    for (int k = 0; k < count; ++k) relieved.push_back(k != active);
    return relieved;
  }

  engine::testing::Harness harness;
  std::vector<engine::GameObject*> tipAnchors;
  int timeStops = 0;
  int wins = 0;
};

TEST_P(MultiLockMapTest, TheLocksOpenOneAfterAnotherThroughTheLevelCameraAndThenTheSafe) {
  const Level& level = GetParam();
  const auto row = MapTemplate::Tem(level.key);
  ASSERT_TRUE(row) << level.key;
  MapControl* map = StartLevel(row);
  ASSERT_NE(map, nullptr) << row->LevelPrefab;
  const int count = static_cast<int>(level.locks.size());
  ASSERT_EQ(static_cast<int>(map->lis_LockData.size()), count);
  for (int k = 0; k < count; ++k) {
    SCOPED_TRACE("lock " + std::to_string(k));
    ExpectKind(map->lis_LockData[k].sLockControl.get(), level.locks[k]);
    ExpectInView(*map->lis_LockData[k].sLockControl);
  }
  ASSERT_FALSE(HasFatalFailure());
  if (auto* first = dynamic_cast<LockPassword*>(map->lis_LockData[0].sLockControl.get())) {
    ASSERT_FALSE(tipAnchors.empty());
    EXPECT_EQ(tipAnchors.back(), first->lis_PasswordData[0].sTouchPassRotate->g_TipsTager.get())
        << "the riddle shown as play begins is the first lock's";
  }
  engine::Animator* box = map->an_Box.get();
  EXPECT_EQ(box->GetInteger("doorcount"), count);
  EXPECT_EQ(box->GetInteger("unlock"), 0);

  LockHand hand(harness);
  for (int k = 0; k < count; ++k) {
    SCOPED_TRACE("lock " + std::to_string(k));
    LockControl& lock = *map->lis_LockData[k].sLockControl;
    EXPECT_EQ(RelievedLocks(*map), OnlyActive(count, k)) << "only the lock in turn takes touches";
    if (k + 1 < count) {
      LockControl& next = *map->lis_LockData[k + 1].sLockControl;
      EXPECT_FALSE(hand.PressTakes(next)) << "the next lock waits its turn";
    }
    hand.Open(lock);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(lock.b_Unlocked);
    EXPECT_EQ(map->i_Unlock, k + 1);
    EXPECT_EQ(box->GetInteger("unlock"), k + 1);
    if (k + 1 < count) {
      EXPECT_FALSE(map->b_IsGameEnd);
      EXPECT_EQ(timeStops, 0);
      for (engine::Animator* lamp : LampsOf(lock)) {
        EXPECT_TRUE(lamp->GetBool("b_Open")) << "an earlier lock lights its lamps at once";
      }
    }
  }
  EXPECT_TRUE(map->b_IsGameEnd);
  EXPECT_EQ(timeStops, 1) << "the level clock stops with the last lock";
  EXPECT_EQ(RelievedLocks(*map), OnlyActive(count, count)) << "no lock takes touches once all are open";
  const std::string open = "open_" + std::to_string(count);
  EXPECT_TRUE(harness.StepUntil([&] { return box->GetCurrentAnimatorStateInfo().name == open; }, 1.0))
      << "the safe plays its opening for " << count << " locks";
  EXPECT_TRUE(harness.StepUntil([&] { return box->GetCurrentAnimatorStateInfo().name == "Opened"; }, 5.0));
  EXPECT_EQ(wins, 1) << "the level is won at the end of the opening";
  for (LockData& data : map->lis_LockData) {
    for (engine::Animator* lamp : LampsOf(*data.sLockControl)) EXPECT_TRUE(lamp->GetBool("b_Open"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, MultiLockMapTest,
    ::testing::Values(
        Level{"5_1", {{Kind::Dial}, {Kind::Cube}}},
        Level{"5_2", {{Kind::Combination, 2}, {Kind::Cube}}},
        Level{"5_3", {{Kind::Dial}, {Kind::Wire}}},
        Level{"5_4", {{Kind::Combination, 3}, {Kind::Cube}}},
        Level{"5_5", {{Kind::Wire}, {Kind::Cube}}},
        Level{"6_1", {{Kind::Dial}, {Kind::Cube}, {Kind::Wire}}},
        Level{"6_2", {{Kind::Combination, 2}, {Kind::Cube}, {Kind::Combination, 3}}},
        Level{"6_3", {{Kind::Dial}, {Kind::Wire}, {Kind::Dial}}},
        Level{"6_4", {{Kind::Cube}, {Kind::Combination, 4}, {Kind::Cube}}},
        Level{"6_5", {{Kind::Wire}, {Kind::Cube}, {Kind::Dial}}}),
    LevelName);

}  // namespace
}  // namespace game
