/*
 * Checks a lock that opens when a part is dragged to a drawn target tilt and let go or held there.
 * Pointer input reaches the widget, which turns it into tilt steps and raises rotate events; the
 * lock takes those, drives ripples, vibration and sounds, and decides when to open. The fixture
 * builds both halves and a lamp, and a recorder listens to the widget beside the lock. Tests that
 * drag switch touch on through the lock first, and tests that need a known target or tilt
 * overwrite the drawn one after the fixture is built. The lock's own rules are mostly checked by
 * calling its handlers directly, without a pointer.
 */
#include "game/locks/LockWire.h"
#include "game/locks/TouchWireRotate.h"
#include "game/startup/GameSetting.h"
#include "tests/game/locks/LockTestScene.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/BoxCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using testing::LockTestScene;
using Ripple = ShowRippleEffect::RippleImpactType;
using engine::Vector2;
using engine::Vector3;

/// A wire lock on the scene's map: the tilting part with its collider filling the screen's
/// middle on the camera's axis, a lamp, and a map row of the pass range.
struct Wire {
  // Everything the lock refers to is attached before the single frame at the end. When the
  // constructor returns, the lock has drawn its target and the widget its start tilt, so a test
  // that wants a fixed random sequence must seed before building this, and one that wants its own
  // target must set it afterwards.
  explicit Wire(LockTestScene& scene, float passRange = 5.0f) {
    part = engine::GameObject::Create("WirePart");
    part->transform()->SetPosition({0, 0, 10});
    part->AddComponent<engine::BoxCollider>()->SetSize({9, 9, 1});
    widget = part->AddComponent<TouchWireRotate>();

    lock = engine::GameObject::Create("WireLock")->AddComponent<LockWire>();
    lock->sTouchWireRotate = widget;
    lock->sMapControl = scene.map;
    lock->temp_Map = LockTestScene::Row(passRange);
    auto controller = std::make_shared<engine::AnimatorController>();
    // The lock reports its state through these two flags, and the lamp tests read them back by the
    // same names.
    controller->parameters().push_back({"b_CanTouch", engine::AnimatorParameterType::Bool});
    controller->parameters().push_back({"b_Open", engine::AnimatorParameterType::Bool});
    lamp = lock->gameObject()->AddComponent<engine::Animator>();
    lamp->SetController(controller);
    lock->an_ShowLigth = lamp;
    scene.harness.Step();
  }

  /// Whether the part's local rotation is the tilt.
  bool PartShows(const Vector3& tilt) const {
    // Rotations are compared instead of angles because one rotation has several Euler forms: a
    // tilt of -1 degree may read back as 359.
    return engine::Quaternion::Approximately(part->transform()->localRotation(), engine::Quaternion::Euler(tilt));
  }

  engine::GameObject* part = nullptr;
  TouchWireRotate* widget = nullptr;
  LockWire* lock = nullptr;
  engine::Animator* lamp = nullptr;
};

/// Records the widget's step and end events.
struct Events {
  // Both handlers capture this object's address, so it must stay where it is for as long as the
  // widget can raise events.
  explicit Events(TouchWireRotate* widget) {
    widget->ED_OnRotate.Subscribe([this](Vector3 tilt, bool sound) {
      steps.push_back(tilt);
      sounds.push_back(sound);
    });
    widget->ED_OnRotateEnd.Subscribe([this](Vector3 tilt) { ends.push_back(tilt); });
  }
  // Steps and sounds are filled together, so the same index in both describes the same step.
  std::vector<Vector3> steps;
  std::vector<bool> sounds;
  std::vector<Vector3> ends;
};

constexpr Vector2 kCentre{LockTestScene::kCentreX, LockTestScene::kCentreY};

/// Presses on the part at the screen's centre, then moves the pointer by each offset in turn,
/// one frame per move; the pointer stays down.
void PressAndMove(LockTestScene& scene, const std::vector<Vector2>& moves) {
  Vector2 p = kCentre;
  scene.harness.PointerDown(p.x, p.y);
  // The press gets a frame of its own, so the first move is measured from a finger already down.
  scene.harness.Step();
  for (const Vector2& move : moves) {
    // Offsets add up rather than each starting at the centre: {4, 4} then {0, 4} ends at the
    // centre plus (4, 8).
    p = p + move;
    scene.harness.PointerMove(p.x, p.y);
    scene.harness.Step();
  }
}

// A start qualifies when at least one axis is 1.5 pass ranges from the target. With 80/3 that is
// 40 degrees, so a target of 13 still leaves starts at -27 or below on either axis. With target
// (2, -3) and range 30 the distance needed is 45, but the limits lie at most 42 and 43 away, so
// the result is the corner (-40, 40). Each corner axis takes the limit opposite the target's sign,
// and a zero target goes to -40.
TEST(WireStartTest, StartTiltKeepsOnePassRangeAndAHalfFromTheTargetAndAlwaysEnds) {
  struct Case {
    std::string name;
    float targetX, targetY, passRange;
    bool corner;  // the draw gives up: the corner farthest from the target
    Vector3 expected;
  };
  const std::vector<Case> cases = {
      {"normal range", 12, -7, 5, false, {}},
      {"widest range the data allows, target off centre", 13, 13, 80.0f / 3.0f, false, {}},
      {"widest range the data allows, centred target: only the corners", 0, 0, 80.0f / 3.0f, true, {-40, -40, 0}},
      {"too wide, no start far enough", 2, -3, 30, true, {-40, 40, 0}},
      {"far too wide, negative target", -1, -1, 100, true, {40, 40, 0}},
  };
  LockTestScene scene;
  Wire wire(scene);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rule has to hold for any draw, and the corner cases must give the same tilt whatever the
    // seed.
    for (int seed = 0; seed < 20; ++seed) {
      engine::Random::InitState(seed);
      const Vector3 start = wire.widget->InitRotation(c.targetX, c.targetY, 40, LockTestScene::Row(c.passRange));
      EXPECT_FLOAT_EQ(wire.widget->f_UnlockAngleX, c.targetX);
      EXPECT_FLOAT_EQ(wire.widget->f_UnlockAngleY, c.targetY);
      EXPECT_FLOAT_EQ(wire.widget->f_Range, 40);
      EXPECT_EQ(wire.widget->v3_StartAngle, start);
      EXPECT_TRUE(wire.PartShows(start)) << "the part is tilted to the start";
      EXPECT_EQ(start.z, 0.0f);
      if (c.corner) {
        EXPECT_EQ(start, c.expected);
      } else {
        // One axis is enough: for target (12, -7) and range 5, a start of (12, 20) passes because
        // y is 27 away, beyond the 7.5 needed.
        EXPECT_TRUE(std::fabs(start.x - c.targetX) >= 1.5f * c.passRange ||
                    std::fabs(start.y - c.targetY) >= 1.5f * c.passRange);
        EXPECT_LE(std::fabs(start.x), 40.0f);
        EXPECT_LE(std::fabs(start.y), 40.0f);
      }
    }
  }
  EXPECT_TRUE(scene.harness.LogContains("no start tilt")) << "a start too close is reported";
}

// The tilt runs from -40 to 40, so with pass range 5 a target may lie between -35 and 35; at 38
// part of the window would be out of reach.
TEST(WireStartTest, LockDrawsTheTargetWithItsWholePassWindowInsideTheRange) {
  float lowest = 0, highest = 0;
  for (int seed = 0; seed < 30; ++seed) {
    LockTestScene scene;
    // Seeding must come before the fixture, whose constructor makes the draw.
    engine::Random::InitState(seed);
    Wire wire(scene, 5.0f);
    for (const float target : {wire.lock->f_UnlockAngleX, wire.lock->f_UnlockAngleY}) {
      EXPECT_GE(target, -35.0f);
      EXPECT_LE(target, 35.0f);
      lowest = std::min(lowest, target);
      highest = std::max(highest, target);
    }
    EXPECT_FLOAT_EQ(wire.widget->f_UnlockAngleX, wire.lock->f_UnlockAngleX);
    EXPECT_FLOAT_EQ(wire.widget->f_UnlockAngleY, wire.lock->f_UnlockAngleY);
    EXPECT_EQ(wire.lock->v3_Angle, wire.widget->v3_StartAngle);
  }
  // Thirty seeds give sixty targets. A draw stuck near zero would meet the bounds above, and these
  // two checks catch it.
  EXPECT_LT(lowest, -20.0f) << "targets are not all near the centre";
  EXPECT_GT(highest, 20.0f);
}

/// The tilt's change for one frame's pointer move (screen pixels, y up).
TEST(WireWidgetTest, OneFixedStepPerFrameWhateverTheTravel) {
  struct Case {
    std::string name;
    Vector2 move;
    bool step;
    Vector3 tilt;
  };
  const std::vector<Case> cases = {
      {"up and right", {2, 2}, true, {1, -1, 0}},
      {"a long swipe is still one degree per axis", {100, 100}, true, {1, -1, 0}},
      {"down", {0, -50}, true, {-1, 0, 0}},
      {"left by exactly the step distance", {-2, 0}, true, {0, 1, 0}},
      {"down and left", {-1.5f, -1.5f}, true, {-1, 1, 0}},
      {"less than the step distance", {1, 1}, false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LockTestScene scene;
    Wire wire(scene);
    // The argument is the relief state, so false is what lets touches through.
    wire.lock->TouchUnLock(false);
    // Replaces the random start with zero, so the final tilt equals the change made by the move.
    wire.widget->v3_StartAngle = {};
    Events events(wire.widget);
    PressAndMove(scene, {c.move});
    EXPECT_EQ(wire.widget->v3_StartAngle, c.tilt);
    EXPECT_TRUE(wire.PartShows(c.tilt));
    EXPECT_EQ(events.steps.size(), c.step ? 1u : 0u);
    if (c.step) {
      EXPECT_EQ(events.steps[0], c.tilt);
    }
  }
}

TEST(WireWidgetTest, SmallMovesAccumulateUntilTheyMakeAStep) {
  LockTestScene scene;
  Wire wire(scene);
  wire.lock->TouchUnLock(false);
  wire.widget->v3_StartAngle = {};
  Events events(wire.widget);
  PressAndMove(scene, {{1, 0}});
  EXPECT_TRUE(events.steps.empty());
  // This is one pixel from the last position but two from the press, so a move too short to step
  // must leave the reference point where it was.
  scene.harness.PointerMove(kCentre.x + 2, kCentre.y);
  scene.harness.Step();
  ASSERT_EQ(events.steps.size(), 1u) << "two pixels from the press point";
  EXPECT_EQ(events.steps[0], (Vector3{0, -1, 0}));
}

TEST(WireWidgetTest, EveryTwentyFirstStepIsASoundStepAndOnlyThoseRippleAndVibrate) {
  LockTestScene scene;
  Wire wire(scene);
  wire.lock->TouchUnLock(false);
  wire.widget->v3_StartAngle = {};
  Events events(wire.widget);
  std::vector<Vector2> moves;
  // Alternating right and left keeps the y tilt swinging between -1 and 0, so no limit interferes
  // with the count of 70 steps.
  for (int i = 0; i < 70; ++i) moves.push_back({i % 2 == 0 ? 3.0f : -3.0f, 0});
  PressAndMove(scene, moves);
  ASSERT_EQ(events.steps.size(), 70u);
  std::vector<int> soundSteps;
  for (std::size_t i = 0; i < events.sounds.size(); ++i) {
    if (events.sounds[i]) soundSteps.push_back(static_cast<int>(i) + 1);
  }
  EXPECT_EQ(soundSteps, (std::vector<int>{21, 42, 63}));
  EXPECT_EQ(scene.SoundCount("Wriggle03"), 3);
  ASSERT_EQ(scene.map->fluctuations.size(), 3u);
  std::vector<TapticImpactType> expected;
  // The strengths depend on the target the lock happened to draw, so the vibrations are compared
  // with the recorded ripples rather than with fixed values.
  for (const Ripple ripple : scene.map->fluctuations) expected.push_back(static_cast<TapticImpactType>(ripple));
  EXPECT_EQ(scene.bridge->taps, expected);
}

/// Steps at the limits: the tilt clamps, and with both axes on a limit no step is raised and
/// the sound count stands still.
TEST(WireWidgetTest, LimitsClampTheTiltAndACornerFreezesTheStepCount) {
  struct Case {
    std::string name;
    Vector3 from;
    Vector2 move;
    Vector3 to;
    bool step;
  };
  const std::vector<Case> cases = {
      {"reaching the corner", {39, 39, 0}, {-5, 5}, {40, 40, 0}, false},
      {"pushing on in the corner", {40, 40, 0}, {-5, 5}, {40, 40, 0}, false},
      {"pushing on in the opposite corner", {-40, -40, 0}, {5, -5}, {-40, -40, 0}, false},
      {"leaving the corner", {40, 40, 0}, {0, -5}, {39, 40, 0}, true},
      {"one axis on its limit still steps", {40, 0, 0}, {0, 5}, {40, 0, 0}, true},
      {"one axis clamps, the other moves", {40, 0, 0}, {5, 5}, {40, -1, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LockTestScene scene;
    Wire wire(scene);
    wire.lock->TouchUnLock(false);
    wire.widget->v3_StartAngle = c.from;
    // Starting from a count other than zero shows that a frozen step leaves it alone instead of
    // resetting it.
    wire.widget->i_soundTimes = 7;
    Events events(wire.widget);
    PressAndMove(scene, {c.move});
    EXPECT_EQ(wire.widget->v3_StartAngle, c.to);
    EXPECT_EQ(events.steps.size(), c.step ? 1u : 0u);
    EXPECT_EQ(wire.widget->i_soundTimes, c.step ? 8 : 7);
  }
}

// The same drag runs twice, first relieved and then with touch on, so the relief state alone
// explains the difference.
TEST(WireWidgetTest, ReleaseReportsTheTiltAndARelievedWidgetIgnoresDrags) {
  LockTestScene scene;
  Wire wire(scene);
  Events events(wire.widget);
  const Vector3 start = wire.widget->v3_StartAngle;
  const std::vector<Vector2> path = {kCentre, kCentre + Vector2{60, 0}};
  scene.harness.Drag(path, 6);
  EXPECT_TRUE(events.steps.empty()) << "touch starts relieved";
  EXPECT_TRUE(events.ends.empty());
  EXPECT_EQ(wire.widget->v3_StartAngle, start);

  wire.lock->TouchUnLock(false);
  scene.harness.Drag(path, 6);
  ASSERT_EQ(events.ends.size(), 1u);
  EXPECT_FALSE(events.steps.empty());
  EXPECT_EQ(events.ends[0], wire.widget->v3_StartAngle);
  // The lock listens to the same end event and must hold the tilt that was reported.
  EXPECT_EQ(wire.lock->v3_Angle, events.ends[0]);
  EXPECT_FALSE(wire.widget->b_IsTouch);
}

TEST(WireWidgetTest, ADragThatStartsOffThePartDoesNotTiltIt) {
  LockTestScene scene;
  Wire wire(scene);
  wire.lock->TouchUnLock(false);
  Events events(wire.widget);
  // 900 pixels above the centre is past the collider's edge (4.5 units = 864 pixels).
  scene.harness.Drag({kCentre + Vector2{0, 900}, kCentre}, 6);
  EXPECT_TRUE(events.steps.empty());
  EXPECT_TRUE(events.ends.empty());
}

// The lamp flag is the inverse of the argument, while the widget's relief flag equals it.
TEST(WireLockTest, TouchSwitchShowsOnTheLamp) {
  LockTestScene scene;
  Wire wire(scene);
  wire.lock->TouchUnLock(false);
  EXPECT_TRUE(wire.lamp->GetBool("b_CanTouch"));
  EXPECT_FALSE(wire.widget->b_RelieveTouch);
  wire.lock->TouchUnLock(true);
  EXPECT_FALSE(wire.lamp->GetBool("b_CanTouch"));
  EXPECT_TRUE(wire.widget->b_RelieveTouch);
}

/// Where a tilt at rest lies against the target (10, -10) with pass range 5: the strength a
/// sound step there reports, and whether releasing or holding it there opens the lock.
TEST(WireLockTest, StrengthReleaseAndHoldByDistanceFromTheTarget) {
  struct Case {
    std::string name;
    Vector3 tilt;
    Ripple strength;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"on target", {10, -10, 0}, Ripple::Heavy, true},
      {"inside on both axes", {14.9f, -5.1f, 0}, Ripple::Heavy, true},
      {"exactly a pass range off on x", {15, -10, 0}, Ripple::Medium, false},
      {"exactly a pass range off on y", {10, -5, 0}, Ripple::Medium, false},
      {"inside on x only", {10, 0, 0}, Ripple::Medium, false},
      {"just inside the near band", {22.4f, 2.4f, 0}, Ripple::Medium, false},
      {"at the near band's edge", {22.5f, -10, 0}, Ripple::Light, false},
      {"far", {-30, 30, 0}, Ripple::Light, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each way of opening gets a fresh lock, since one opened by the release could not show what
    // the hold does.
    for (const bool release : {true, false}) {
      LockTestScene scene;
      Wire wire(scene);
      wire.lock->f_UnlockAngleX = 10;
      wire.lock->f_UnlockAngleY = -10;
      wire.lock->OnRotate(c.tilt, false);
      EXPECT_TRUE(scene.map->fluctuations.empty()) << "a silent step does not ripple";
      wire.lock->OnRotate(c.tilt, true);
      EXPECT_EQ(scene.map->fluctuations, std::vector<Ripple>{c.strength});
      EXPECT_EQ(scene.bridge->taps, std::vector<TapticImpactType>{static_cast<TapticImpactType>(c.strength)});
      EXPECT_EQ(scene.SoundCount("Wriggle03"), 1);
      EXPECT_EQ(wire.lock->v3_Angle, c.tilt);
      if (release) {
        // No frame has run since the tilt was set, so the hold timer cannot be what opens the lock
        // here.
        wire.lock->OnRotateEnd(c.tilt);
        EXPECT_EQ(wire.lock->b_Unlocked, c.opens) << "release";
      } else {
        // Long enough to outlast the hold time, without any release.
        scene.harness.StepFor(3.0);
        EXPECT_EQ(wire.lock->b_Unlocked, c.opens) << "hold";
      }
      EXPECT_EQ(scene.map->unlocks, c.opens ? 1 : 0);
      EXPECT_EQ(scene.SoundCount("Correct"), c.opens ? 1 : 0);
      EXPECT_EQ(wire.lamp->GetBool("b_Open"), c.opens);
    }
  }
}

// The tilt enters the window, leaves it and enters again. Without the reset, the second spent
// there already would count toward the second hold, and the lock would open before the full time.
TEST(WireLockTest, HoldTimerStartsWithAClickResetsOutsideAndOpensOnceAfterTheHoldTime) {
  LockTestScene scene;
  Wire wire(scene);
  ASSERT_TRUE(GameSetting::IsShipped());
  wire.lock->f_UnlockAngleX = 0;
  wire.lock->f_UnlockAngleY = 0;
  wire.lock->OnRotate({2, 2, 0}, false);
  scene.harness.StepFor(1.0);
  EXPECT_EQ(scene.SoundCount("Hit03"), 1);
  EXPECT_GT(wire.lock->f_UnlockTime, 0.9f);

  // On x the tilt is still inside, but 20 degrees off on y is enough to clear the timer in the
  // next frame.
  wire.lock->OnRotate({2, 20, 0}, false);
  scene.harness.Step();
  EXPECT_FLOAT_EQ(wire.lock->f_UnlockTime, 0.0f);

  // Taken from the settings, so the checks 0.1 s before and 0.1 s after the limit follow the
  // configured value.
  const float holdTime = GameSetting::Get().f_UnLockTime;
  wire.lock->OnRotate({-3, 1, 0}, false);
  scene.harness.StepFor(holdTime - 0.1f);
  EXPECT_FALSE(wire.lock->b_Unlocked) << "not before the hold time";
  EXPECT_EQ(scene.SoundCount("Hit03"), 2);
  scene.harness.StepFor(0.2);
  EXPECT_TRUE(wire.lock->b_Unlocked);
  EXPECT_TRUE(wire.lamp->GetBool("b_Open"));
  scene.harness.StepFor(1.0);
  // This tilt lies in the window and would open a closed lock, so the counts below must stay at
  // one.
  wire.lock->OnRotateEnd({-3, 1, 0});
  EXPECT_EQ(scene.map->unlocks, 1);
  EXPECT_EQ(scene.SoundCount("Correct"), 1) << "an open lock does not open again";
}

// Runs the whole chain from pointer to lamp, with no handler called directly.
TEST(WireLockTest, DraggingOntoTheTargetAndLettingGoOpensTheLock) {
  LockTestScene scene;
  Wire wire(scene, 2.0f);
  wire.lock->TouchUnLock(false);
  wire.lock->f_UnlockAngleX = 5;
  wire.lock->f_UnlockAngleY = -3;
  wire.widget->v3_StartAngle = {};
  // Five steps up and three to the right: the tilt becomes (5, -3).
  PressAndMove(scene, {{4, 4}, {4, 4}, {4, 4}, {0, 4}, {0, 4}});
  EXPECT_EQ(wire.lock->v3_Angle, (Vector3{5, -3, 0}));
  // The tilt is on target, but a few frames are far less than the hold time, so it is the release
  // that opens the lock.
  EXPECT_FALSE(wire.lock->b_Unlocked);
  scene.harness.PointerUp();
  scene.harness.Step();
  EXPECT_TRUE(wire.lock->b_Unlocked);
  EXPECT_TRUE(wire.lamp->GetBool("b_Open"));
  EXPECT_EQ(scene.SoundCount("Correct"), 1);
}

}  // namespace
}  // namespace game
