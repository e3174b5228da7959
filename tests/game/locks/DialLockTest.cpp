/*
 * These tests check a dial lock from both ends: pointer moves through the harness turn the knob by
 * way of its touch widget, and direct OnRotate and OnRotateEnd calls feed the lock exact angles.
 * The widget reports each step with the new knob angle and a sound flag, and each release with the
 * final angle; the lock answers with ripples on the map, vibrations on the bridge, sounds and the
 * lamp's bool. Touch starts relieved, so a test that drags must first clear b_RelieveTouch or call
 * TouchUnLock(false). Tests that need a known distance overwrite the target drawn at startup.
 */
#include "game/locks/LockDial.h"
#include "game/locks/TouchBoxRotate.h"
#include "game/startup/GameSetting.h"
#include "tests/game/locks/LockTestScene.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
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

/// Degrees from the knob's rest angle a to b, walking the short way.
float Turned(float from, float to) { return std::remainder(to - from, 360.0f); }

/// A dial lock on the scene's map: a touch collider filling the screen's middle on the
/// camera's axis, its knob at the same place, a lamp, and a map row of the pass range.
struct Dial {
  // All references and the map row are set before the single harness step at the end, because the
  // lock draws its target and places the knob from them in that frame. When the constructor
  // returns, the lock is ready to be read or driven.
  explicit Dial(LockTestScene& scene, float passRange = 5.0f, bool guide = false) {
    engine::GameObject* collider = engine::GameObject::Create("DialCollider");
    collider->transform()->SetPosition({0, 0, 10});
    // Half of 9 is 4.5 units, or 864 pixels on screen at this depth, so the 300 pixel circle of
    // PointerAt lies well inside the collider.
    collider->AddComponent<engine::BoxCollider>()->SetSize({9, 9, 1});
    knob = engine::GameObject::Create("Knob", collider->transform());
    widget = collider->AddComponent<TouchBoxRotate>();
    widget->rotationbutton = knob;

    lock = engine::GameObject::Create("DialLock")->AddComponent<LockDial>();
    lock->sTouchBoxRotate = widget;
    lock->sMapControl = scene.map;
    lock->temp_Map = LockTestScene::Row(passRange);
    lock->b_Guide = guide;
    auto controller = std::make_shared<engine::AnimatorController>();
    // The controller has no layers or states: the parameter alone lets the lock set b_Open and the
    // tests read it back.
    controller->parameters().push_back({"b_Open", engine::AnimatorParameterType::Bool});
    lamp = lock->gameObject()->AddComponent<engine::Animator>();
    lamp->SetController(controller);
    lock->an_ShowLigth = lamp;
    scene.harness.Step();
  }

  // Brings the Euler z angle into one positive turn, the same form in which the widget reports its
  // angles.
  float KnobAngle() const { return TouchBoxRotate::ResetAngle(knob->transform()->localEulerAngles().z); }

  engine::GameObject* knob = nullptr;
  TouchBoxRotate* widget = nullptr;
  LockDial* lock = nullptr;
  engine::Animator* lamp = nullptr;
};

/// The pointer at an angle around the screen centre (the knob's centre), 300 pixels out.
engine::Vector2 PointerAt(float degrees) {
  // 57.29578 is the number of degrees in a radian. At 90 degrees the cosine is about zero, so the
  // point is 300 pixels from the centre along y alone.
  const float rad = degrees / 57.29578f;
  return {LockTestScene::kCentreX + 300.0f * std::cos(rad), LockTestScene::kCentreY + 300.0f * std::sin(rad)};
}

TEST(ResetAngleTest, OneCorrectionIntoAFullTurn) {
  struct Case {
    float in, out;
  };
  // One turn at most is added or taken off, so 720 gives 360 and not 0. The result stays below 360
  // only for inputs from -360 up to, but not including, 720.
  const std::vector<Case> cases = {{-10, 350}, {-360, 0}, {0, 0},     {359.5f, 359.5f},
                                   {360, 0},   {370, 10}, {720, 360}, {185, 185}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(TouchBoxRotate::ResetAngle(c.in), c.out) << c.in;
}

// InitRotation must return a start angle even when no angle is three pass ranges away, so the
// impossible cases check its fallback to the farthest whole angle.
TEST(DialStartTest, StartAngleKeepsThreePassRangesFromTheTargetAndAlwaysEnds) {
  struct Case {
    std::string name;
    float target, passRange;
    float expected;  // < 0: any angle far enough
  };
  // Distance here is the plain difference, not the way around the circle. Target 180 with range 61
  // asks for 183 degrees, but 0 is the farthest at 180. Target 3 with range 200 asks for 600, and
  // 359 wins at 356 away, though on the circle it is only 4 away.
  const std::vector<Case> cases = {
      {"zero is far enough: no draw", 200, 5, 0},
      {"zero is too close: a draw", 10, 5, -1},
      {"a narrow window still found", 180, 59, -1},
      {"no angle far enough: the farthest, target 180", 180, 61, 0},
      {"no angle far enough: the farthest, low target", 3, 200, 359},
      {"no angle far enough: the farthest, high target", 300, 200, 0},
  };
  LockTestScene scene;
  Dial dial(scene);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The start angle may be drawn at random, so each case runs under twenty fixed seeds; a fixed
    // expected angle has to come out under all of them.
    for (int seed = 0; seed < 20; ++seed) {
      engine::Random::InitState(seed);
      const float start = dial.widget->InitRotation(c.target, LockTestScene::Row(c.passRange));
      // The call also stores the target in the widget, besides returning the start angle.
      EXPECT_FLOAT_EQ(dial.widget->f_UnlockAngle, c.target);
      // Compared through Turned because a knob set to 0 may read back as just under 360, which a
      // plain difference would count as a whole turn.
      EXPECT_NEAR(Turned(dial.KnobAngle(), start), 0.0f, 1e-3f) << "the knob is placed at the start angle";
      EXPECT_EQ(start, std::floor(start));
      if (c.expected >= 0) {
        EXPECT_FLOAT_EQ(start, c.expected);
      } else {
        EXPECT_GE(std::fabs(start - c.target), 3 * c.passRange);
      }
    }
  }
}

TEST(DialStartTest, LockDrawsAWholeTargetAndStartsTheKnobThere) {
  LockTestScene scene;
  Dial dial(scene);
  EXPECT_EQ(dial.lock->f_UnlockAngle, std::floor(dial.lock->f_UnlockAngle));
  EXPECT_GE(dial.lock->f_UnlockAngle, 0.0f);
  EXPECT_LT(dial.lock->f_UnlockAngle, 360.0f);
  // 15 is three times the default pass range of 5 given to the map row.
  EXPECT_GE(std::fabs(dial.lock->f_Angle - dial.lock->f_UnlockAngle), 15.0f);
  EXPECT_NEAR(Turned(dial.KnobAngle(), dial.lock->f_Angle), 0.0f, 1e-3f);
}

/// The knob's turn for one frame's pointer move around the centre.
TEST(DialWidgetTest, PointerMovesTurnTheKnobWithADeadBandAndACap) {
  struct Case {
    std::string name;
    float from, to;
    float step;  // 0: no step
  };
  // The dead band ends between 3.6 and 3.9 degrees, and a single step is capped at 10. Pointer
  // angles are subtracted without wrapping: from 355 to 5 the difference is -350, which the cap
  // turns into -10, and from 5 to 355 it is +350, which becomes 10.
  const std::vector<Case> cases = {
      {"below the dead band", 100, 103.6f, 0},
      {"just past the dead band", 100, 103.9f, 3.9f},
      {"a normal step", 100, 107, 7},
      {"a normal step backwards", 100, 93, -7},
      {"a fast swipe is capped", 100, 140, 10},
      {"a fast swipe backwards is capped", 100, 60, -10},
      {"crossing 0 upward: raw difference near -360", 355, 5, -10},
      {"crossing 0 downward: raw difference near +360", 5, 355, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LockTestScene scene;
    Dial dial(scene);
    // Clears the flag on the widget itself, so its turning is tested without going through the
    // lock's TouchUnLock.
    dial.widget->b_RelieveTouch = false;
    std::vector<float> steps;
    dial.widget->ED_OnRotate.Subscribe([&](float angle, bool) { steps.push_back(angle); });
    const float before = dial.KnobAngle();
    const engine::Vector2 from = PointerAt(c.from), to = PointerAt(c.to);
    // The press gets a frame of its own, which fixes the angle that the following move is measured
    // against.
    scene.harness.PointerDown(from.x, from.y);
    scene.harness.Step();
    scene.harness.PointerMove(to.x, to.y);
    scene.harness.Step();
    if (c.step == 0) {
      EXPECT_TRUE(steps.empty());
      EXPECT_NEAR(Turned(before, dial.KnobAngle()), 0.0f, 1e-3f);
    } else {
      // Stops the test here on a wrong count, since steps[0] is read next.
      ASSERT_EQ(steps.size(), 1u);
      // The knob turns by -step about its own z axis.
      EXPECT_NEAR(Turned(before, steps[0]), -c.step, 0.01f);
      // The angle in the event is the knob's new angle, not the size of the turn.
      EXPECT_NEAR(Turned(steps[0], dial.KnobAngle()), 0.0f, 1e-3f);
    }
  }
}

// Moves inside the dead band must leave the reference angle alone. If it followed the pointer
// every frame, a slow finger moving 1 degree per frame would never turn the knob.
TEST(DialWidgetTest, SmallMovesAccumulateAgainstTheLastStepAngle) {
  LockTestScene scene;
  Dial dial(scene);
  dial.widget->b_RelieveTouch = false;
  int steps = 0;
  dial.widget->ED_OnRotate.Subscribe([&](float, bool) { ++steps; });
  const engine::Vector2 start = PointerAt(40);
  scene.harness.PointerDown(start.x, start.y);
  scene.harness.Step();
  for (int i = 1; i <= 3; ++i) {
    const engine::Vector2 p = PointerAt(40.0f + static_cast<float>(i));
    scene.harness.PointerMove(p.x, p.y);
    scene.harness.Step();
  }
  EXPECT_EQ(steps, 0) << "three moves of 1 degree stay inside the dead band";
  const engine::Vector2 p = PointerAt(44);
  scene.harness.PointerMove(p.x, p.y);
  scene.harness.Step();
  EXPECT_EQ(steps, 1) << "the fourth reaches 4 degrees from the last step angle";
}

TEST(DialWidgetTest, EveryTwentiethStepIsASoundStepAndOnlyThoseClickAndVibrate) {
  LockTestScene scene;
  Dial dial(scene, 5.0f);
  // Touch is released through the lock here, because the test also checks the lock's sounds,
  // ripples and vibrations.
  dial.lock->TouchUnLock(false);
  std::vector<int> soundSteps;
  int step = 0;
  dial.widget->ED_OnRotate.Subscribe([&](float, bool sound) {
    ++step;
    if (sound) soundSteps.push_back(step);
  });
  float angle = 10;
  engine::Vector2 p = PointerAt(angle);
  scene.harness.PointerDown(p.x, p.y);
  scene.harness.Step();
  // Each move of 5 degrees is past the dead band and under the cap, so it makes exactly one step.
  // The pointer goes from 10 to 335 degrees and never crosses 0, where the raw difference would
  // jump.
  for (int i = 0; i < 65; ++i) {
    angle += 5;
    p = PointerAt(angle);
    scene.harness.PointerMove(p.x, p.y);
    scene.harness.Step();
  }
  EXPECT_EQ(step, 65);
  EXPECT_EQ(soundSteps, (std::vector<int>{20, 40, 60}));
  EXPECT_EQ(scene.SoundCount("Wriggle01"), 3);
  EXPECT_EQ(scene.map->fluctuations.size(), 65u) << "every step ripples";
  // An on-target sound step sends its second impact after a delay, so the taps are compared only
  // once that has had time to arrive.
  scene.harness.StepFor(0.5);
  // Each sound step vibrates once with its band's strength, an on-target one twice.
  std::vector<TapticImpactType> expected;
  for (const int sound : soundSteps) {
    // Steps are counted from 1 and each adds one ripple, so step 20 has its band at index 19.
    const Ripple band = scene.map->fluctuations[static_cast<std::size_t>(sound - 1)];
    // The cast works only while the ripple and vibration enums number their strengths alike.
    expected.push_back(static_cast<TapticImpactType>(band));
    if (band == Ripple::Heavy) expected.push_back(TapticImpactType::Heavy);
  }
  // Both lists are sorted because a delayed second impact need not lie next to its first; the test
  // checks how many taps of each strength came, not their order.
  std::vector<TapticImpactType> taps = scene.bridge->taps;
  std::sort(taps.begin(), taps.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(taps, expected);
}

// The same drag runs twice, first with touch relieved and then released, so the flag alone
// accounts for the different outcome.
TEST(DialWidgetTest, ReleaseReportsTheKnobAngleAndARelievedWidgetIgnoresDrags) {
  LockTestScene scene;
  Dial dial(scene);
  std::vector<float> ends;
  dial.widget->ED_OnRotateEnd.Subscribe([&](float angle) { ends.push_back(angle); });
  const std::vector<engine::Vector2> path = {PointerAt(10), PointerAt(30), PointerAt(50)};
  const float before = dial.KnobAngle();
  scene.harness.Drag(path, 6);
  EXPECT_TRUE(ends.empty()) << "touch starts relieved";
  EXPECT_FLOAT_EQ(dial.KnobAngle(), before);

  dial.lock->TouchUnLock(false);
  scene.harness.Drag(path, 6);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_NEAR(Turned(ends[0], dial.KnobAngle()), 0.0f, 1e-3f);
  // The lock keeps the released angle as its own current angle.
  EXPECT_FLOAT_EQ(dial.lock->f_Angle, ends[0]);
  EXPECT_FALSE(dial.widget->b_IsTouch);
}

TEST(DialWidgetTest, ADragThatStartsOffTheDialDoesNotTurnIt) {
  LockTestScene scene;
  Dial dial(scene);
  // Touch is released first, so the absence of steps must come from where the press began and not
  // from a relieved widget. The drag does end over the dial, which shows that entering it with the
  // finger already down is not enough.
  dial.lock->TouchUnLock(false);
  int steps = 0;
  dial.widget->ED_OnRotate.Subscribe([&](float, bool) { ++steps; });
  // 900 pixels out along x is past the collider's edge (4.5 units = 864 pixels).
  scene.harness.Drag({{LockTestScene::kCentreX, LockTestScene::kCentreY + 900.0f},
                      {LockTestScene::kCentreX - 300.0f, LockTestScene::kCentreY}},
                     6);
  EXPECT_EQ(steps, 0);
}

/// Where a knob at rest lies against the target: the step's ripple, whether releasing it
/// there opens the lock, and whether holding it there does.
TEST(DialLockTest, RippleReleaseAndHoldByDistanceFromTheTarget) {
  struct Case {
    std::string name;
    float target, knob;
    bool guide;
    Ripple ripple;
    bool releaseOpens, holdOpens;
  };
  // With a pass range of 5, Heavy reaches to 5 degrees, Medium to 10, or to 50 in the tutorial,
  // and Light covers the rest. Target 3 with the knob at 359 counts as 4 degrees apart for ripple
  // and release, but as 356 for holding. Target 358 with the knob at 2 counts as 356 for all
  // three.
  const std::vector<Case> cases = {
      {"well inside the range", 100, 104, false, Ripple::Heavy, true, true},
      {"at the edge: ripple inclusive, release and hold strict", 100, 105, false, Ripple::Heavy, false, false},
      {"at the edge on the other side", 100, 95, false, Ripple::Heavy, false, false},
      {"just outside: near", 100, 105.5f, false, Ripple::Medium, false, false},
      {"at twice the range: near", 100, 110, false, Ripple::Medium, false, false},
      {"past twice the range: far", 100, 110.5f, false, Ripple::Light, false, false},
      {"across zero, target above: release only", 3, 359, false, Ripple::Heavy, true, false},
      {"across zero, target below: far for every test", 358, 2, false, Ripple::Light, false, false},
      {"tutorial near band is ten ranges", 100, 150, true, Ripple::Medium, false, false},
      {"tutorial past ten ranges", 100, 150.5f, true, Ripple::Light, false, false},
      {"tutorial opens by release but never by holding", 100, 102, true, Ripple::Heavy, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Release and hold each get a fresh scene, because a lock opened one way would stay open for
    // the other check.
    for (const bool release : {true, false}) {
      LockTestScene scene;
      Dial dial(scene, 5.0f, c.guide);
      // Replaces the random target after startup, which makes the distance to the knob exact.
      dial.lock->f_UnlockAngle = c.target;
      dial.lock->OnRotate(c.knob, false);
      ASSERT_EQ(scene.map->fluctuations.size(), 1u);
      EXPECT_EQ(scene.map->fluctuations[0], c.ripple);
      EXPECT_TRUE(scene.bridge->taps.empty()) << "a silent step does not vibrate";
      if (release) {
        dial.lock->OnRotateEnd(c.knob);
        EXPECT_EQ(dial.lock->b_Unlocked, c.releaseOpens) << "release";
      } else {
        // Three seconds is longer than the hold time, so a lock still closed afterwards will not
        // open from this angle.
        scene.harness.StepFor(3.0);
        EXPECT_EQ(dial.lock->b_Unlocked, c.holdOpens) << "hold";
      }
      // The side effects are checked against what really happened: one map unlock, one sound and a
      // lit lamp if the lock opened, and none of them otherwise.
      const bool opened = dial.lock->b_Unlocked;
      EXPECT_EQ(scene.map->unlocks, opened ? 1 : 0);
      EXPECT_EQ(scene.SoundCount("Correct"), opened ? 1 : 0);
      EXPECT_EQ(dial.lamp->GetBool("b_Open"), opened);
    }
  }
}

TEST(DialLockTest, SoundStepVibratesByBandAndOnTargetTwice) {
  struct Case {
    float knob;
    std::vector<TapticImpactType> taps;
  };
  // From the target 100 the knobs lie 2, 8 and 30 degrees away, one in each band of a pass range
  // of 5.
  const std::vector<Case> cases = {
      {102, {TapticImpactType::Heavy, TapticImpactType::Heavy}},
      {108, {TapticImpactType::Medium}},
      {130, {TapticImpactType::Light}},
  };
  for (const Case& c : cases) {
    LockTestScene scene;
    Dial dial(scene);
    dial.lock->f_UnlockAngle = 100;
    dial.lock->OnRotate(c.knob, true);
    EXPECT_EQ(scene.SoundCount("Wriggle01"), 1);
    scene.harness.StepFor(0.05);
    // After 0.05 seconds an on-target step has given just the first of its two taps, while the
    // other bands are already complete.
    EXPECT_EQ(scene.bridge->taps.size(), c.taps.size() == 2 ? 1u : c.taps.size()) << "the second impact waits";
    scene.harness.StepFor(0.2);
    EXPECT_EQ(scene.bridge->taps, c.taps) << "knob " << c.knob;
  }
}

TEST(DialLockTest, HoldTimerStartsWithAClickResetsOutsideAndOpensAfterTheHoldTime) {
  LockTestScene scene;
  Dial dial(scene);
  // The timings below depend on the settings, so the test stops at once if they are not the
  // shipped ones.
  ASSERT_TRUE(GameSetting::IsShipped());
  dial.lock->f_UnlockAngle = 200;
  dial.lock->OnRotate(202, false);
  scene.harness.StepFor(1.0);
  EXPECT_EQ(scene.SoundCount("Hit01"), 1);
  // The limit is a little under the full second to leave room for frames that pass before the
  // timer counts.
  EXPECT_GT(dial.lock->f_UnlockTime, 0.9f);

  // 30 degrees away is out of range, and one frame there puts the timer back to zero instead of
  // pausing it.
  dial.lock->OnRotate(230, false);
  scene.harness.Step();
  EXPECT_FLOAT_EQ(dial.lock->f_UnlockTime, 0.0f);

  const float holdTime = GameSetting::Get().f_UnLockTime;
  // Coming back from the other side, 2 degrees below the target, begins a new hold with a second
  // click and the full time to wait.
  dial.lock->OnRotate(198, false);
  scene.harness.StepFor(holdTime - 0.1f);
  EXPECT_FALSE(dial.lock->b_Unlocked) << "not before the hold time";
  EXPECT_EQ(scene.SoundCount("Hit01"), 2);
  scene.harness.StepFor(0.2);
  EXPECT_TRUE(dial.lock->b_Unlocked);
  // The knob still rests on target for another second, which would show a lock that opened again
  // on later frames.
  scene.harness.StepFor(1.0);
  EXPECT_EQ(scene.map->unlocks, 1);
  EXPECT_EQ(scene.SoundCount("Correct"), 1);
  dial.lock->OnRotateEnd(198);
  EXPECT_EQ(scene.SoundCount("Correct"), 1) << "an open lock does not open again";
}

/// The tutorial's three stages: counting steps, guide callbacks by band, release on target.
TEST(DialLockTest, TutorialRunsItsThreeStages) {
  LockTestScene scene;
  Dial dial(scene, 5.0f, true);
  ASSERT_TRUE(GameSetting::IsShipped());
  int oneEnds = 0;
  std::vector<std::string> guide;
  dial.lock->ED_GuideOneEnd.Subscribe([&] { ++oneEnds; });
  dial.lock->ED_GuideTwoEnd.Subscribe([&](bool b) { guide.push_back(std::string("two:") + (b ? "1" : "0")); });
  dial.lock->ED_GuideThreeEnd.Subscribe([&](bool b) { guide.push_back(std::string("three:") + (b ? "1" : "0")); });
  const float target = dial.lock->f_UnlockAngle;

  const int counted = GameSetting::Get().i_GuideRotTimes;
  // The knob is on target and each call is a sound step, the input that gives the strongest
  // feedback elsewhere, so silence here is due to stage one alone.
  for (int i = 1; i <= counted; ++i) dial.lock->OnRotate(target, true);
  EXPECT_EQ(dial.lock->i_RotTimes, counted);
  EXPECT_EQ(oneEnds, 0);
  EXPECT_TRUE(scene.map->fluctuations.empty()) << "stage one gives no ripple";
  scene.harness.StepFor(0.3);
  EXPECT_TRUE(scene.bridge->taps.empty()) << "stage one gives no vibration";
  EXPECT_FLOAT_EQ(dial.lock->f_UnlockAngle, target);

  // The first step beyond the count ends stage one. It moves the target to 40 + 180 = 220, raises
  // the event once and empties its subscriber list, and gives no guide callback yet.
  dial.lock->OnRotate(40, false);
  EXPECT_EQ(oneEnds, 1);
  EXPECT_FLOAT_EQ(dial.lock->f_UnlockAngle, 220) << "the target moves opposite the knob";
  EXPECT_TRUE(dial.lock->ED_GuideOneEnd.empty());
  EXPECT_TRUE(guide.empty());

  struct Step {
    float knob;
    Ripple ripple;
    std::vector<std::string> guide;
  };
  // Against the target 220, knob 40 is 180 degrees away and far, 180 is 40 away and inside the
  // tutorial's near band of 50, and 223 is 3 away and on target. On target only the third stage's
  // event is raised.
  const std::vector<Step> steps = {
      {40, Ripple::Light, {"two:0", "three:0"}},
      {180, Ripple::Medium, {"two:1", "three:0"}},
      {223, Ripple::Heavy, {"three:1"}},
  };
  for (const Step& s : steps) {
    guide.clear();
    scene.map->fluctuations.clear();
    dial.lock->OnRotate(s.knob, false);
    EXPECT_EQ(guide, s.guide) << "knob " << s.knob;
    EXPECT_EQ(scene.map->fluctuations, std::vector<Ripple>{s.ripple});
  }
  EXPECT_EQ(oneEnds, 1);
  scene.harness.StepFor(3.0);
  EXPECT_FALSE(dial.lock->b_Unlocked) << "a tutorial lock does not open by holding";
  dial.lock->OnRotateEnd(223);
  EXPECT_TRUE(dial.lock->b_Unlocked);
  EXPECT_TRUE(dial.lamp->GetBool("b_Open"));
}

}  // namespace
}  // namespace game
