#include "game/locks/TouchPassRotate.h"
#include "tests/game/locks/LockTestScene.h"
#include "tests/game/locks/PasswordLockRig.h"

#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

using testing::LockTestScene;
using testing::PasswordLockRig;
using Report = std::pair<int, int>;

/// The visible wheel angle, degrees in [0, 360).
float VisibleAngle(const TouchPassRotate* wheel) { return wheel->t_TouchButton->localEulerAngles().z; }

/// Degrees from a to b the short way round.
float Turned(float from, float to) { return std::remainder(to - from, 360.0f); }

/// Collects a wheel's settled reports.
std::vector<Report>& Record(TouchPassRotate* wheel, std::vector<Report>& reports) {
  wheel->ED_OnTouchUp.Subscribe([&reports](int index, int password) { reports.emplace_back(index, password); });
  return reports;
}

/// One wheel without a lock, taking touches, its settled reports recorded.
struct OneWheel {
  OneWheel() {
    wheel->b_RelieveTouch = false;
    Record(wheel, reports);
  }
  LockTestScene scene;
  PasswordLockRig rig{scene, 1, false};
  TouchPassRotate* wheel = rig.wheels[0];
  std::vector<Report> reports;
};

TEST(WheelDigitTest, NearestDigitWithHalfADigitRoundingTowardZero) {
  struct Case {
    float angle;
    int digit;
    float snapped;
  };
  const std::vector<Case> cases = {
      {0, 0, 0},           {17.9f, 0, 0},      {18, 0, 0},     {18.1f, 1, 36},
      {-18, 0, 0},         {-18.1f, 9, -36},   {36, 1, 36},    {-36, 9, -36},
      {54, 1, 36},         {54.1f, 2, 72},     {341.9f, 9, 324}, {342.1f, 0, 360},
      {-342.1f, 0, -360},  {720, 0, 720},      {1000, 8, 1008},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TouchPassRotate::PasswordOfAngle(c.angle), c.digit) << c.angle;
    EXPECT_FLOAT_EQ(TouchPassRotate::MagnetAngle(c.angle), c.snapped) << c.angle;
  }
}

/// Vertical pointer moves, one per frame, while the finger stays down on a wheel at angle 0.
TEST(WheelDragTest, OnePixelTurnsOneDegreeInStepsOfTwoPixels) {
  struct Case {
    std::string name;
    std::vector<float> moves;  // pixels per frame, up positive
    float angle;
    int digit;
  };
  const std::vector<Case> cases = {
      {"up half a digit keeps the digit", {18}, 18, 0},
      {"up past half a digit", {20}, 20, 1},
      {"down half a digit keeps the digit", {-18}, -18, 0},
      {"down past half a digit wraps to 9", {-20}, -20, 9},
      {"36 pixels make one digit", {36}, 36, 1},
      {"a single pixel does not turn", {1}, 0, 0},
      {"two single pixels make one step", {1, 1}, 2, 0},
      {"three pixels at once turn three degrees", {3}, 3, 0},
      {"a pixel left over waits for the next", {3, 1}, 3, 0},
      {"there and back", {10, -10}, 0, 0},
      {"down two digits and a bit", {-30, -30, -20}, -80, 8},
      {"past a full turn", {30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 20}, 380, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LockTestScene scene;
    PasswordLockRig rig(scene, 1, false);
    TouchPassRotate* wheel = rig.wheels[0];
    wheel->b_RelieveTouch = false;
    rig.Press(0);
    ASSERT_TRUE(wheel->b_IsTouch);
    for (const float dy : c.moves) rig.MoveBy(dy);
    EXPECT_FLOAT_EQ(wheel->f_AngleZ, c.angle);
    EXPECT_FLOAT_EQ(wheel->v3_StartAngle.z, c.angle);
    EXPECT_NEAR(Turned(VisibleAngle(wheel), c.angle), 0.0f, 1e-3f) << "the wheel shows the angle during the drag";
    EXPECT_EQ(wheel->i_PassWord, c.digit) << "the digit follows the drag";
  }
}

TEST(WheelDragTest, SidewaysMovesDoNotTurnAndADragOffTheWheelDoesNotStart) {
  LockTestScene scene;
  PasswordLockRig rig(scene, 1, false);
  TouchPassRotate* wheel = rig.wheels[0];
  wheel->b_RelieveTouch = false;
  std::vector<int> downs;
  wheel->ED_OnTouchDown.Subscribe([&](int index) { downs.push_back(index); });
  rig.Press(0);
  scene.harness.PointerMove(rig.ScreenX(0) + 150.0f, LockTestScene::kCentreY);
  scene.harness.Step();
  EXPECT_FLOAT_EQ(wheel->f_AngleZ, 0.0f);
  rig.Release();
  EXPECT_EQ(downs, std::vector<int>{0});

  // 150 pixels to the side is past the wheel's collider (0.4 units, 77 pixels).
  scene.harness.Drag({{rig.ScreenX(0) + 150.0f, LockTestScene::kCentreY},
                      {rig.ScreenX(0) + 150.0f, LockTestScene::kCentreY + 100.0f}},
                     5);
  EXPECT_FLOAT_EQ(wheel->f_AngleZ, 0.0f);
  EXPECT_EQ(downs.size(), 1u);
}

/// A slow release snaps the angle, and so the digit, at once; the wheel shows the snap over
/// 0.1 s and only then reports the digit.
TEST(WheelReleaseTest, SnapsToTheNearestDigitAndReportsWhenTheSnapEnds) {
  struct Case {
    std::vector<float> moves;
    float snapped;
    int digit;
  };
  const std::vector<Case> cases = {
      {{16}, 0, 0},   {{18}, 0, 0},      {{20}, 36, 1},     {{-18}, 0, 0},
      {{-20}, -36, 9}, {{26, 26}, 36, 1}, {{28, 28}, 72, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.snapped);
    OneWheel one;
    one.rig.Press(0);
    for (const float dy : c.moves) one.rig.MoveBy(dy);
    one.rig.Release();
    EXPECT_FALSE(one.wheel->b_LerpAngle);
    EXPECT_FLOAT_EQ(one.wheel->f_AngleZ, c.snapped);
    EXPECT_EQ(one.wheel->i_PassWord, c.digit);
    one.scene.harness.StepFor(0.05);
    EXPECT_TRUE(one.reports.empty()) << "no report before the snap ends";
    one.scene.harness.StepFor(0.1);
    EXPECT_EQ(one.reports, (std::vector<Report>{{0, c.digit}}));
    EXPECT_NEAR(Turned(VisibleAngle(one.wheel), c.snapped), 0.0f, 1e-3f);
  }
}

/// The last held frame's vertical travel decides whether the wheel spins on after the release:
/// 50 degrees per frame against the travel, moving each frame, before it is applied, 3 x frame
/// time of the way toward -1, until it is 5 or less and the wheel snaps. The pull toward -1
/// makes an upward spin last longer than a downward one.
TEST(WheelFlickTest, AFastReleaseSpinsOnAndSlowsDownBeforeItSnaps) {
  struct Case {
    std::string name;
    float lastMove;
    // At 60 frames per second (a factor of 0.05): the first frame's turn, the frames of spin
    // and the whole turn; no turn at all when the release snaps at once.
    float firstTurn;
    int frames;
    float turn;
  };
  const std::vector<Case> cases = {
      {"29 pixels: snaps at once", -29, 0, 0, 0},
      {"30 pixels down: spins down", -30, -47.45f, 42, -814.61f},
      {"a fast downward move", -120, -47.45f, 42, -814.61f},
      {"30 pixels up: spins up, and longer", 30, 47.55f, 49, 904.59f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OneWheel one;
    one.rig.Press(0);
    one.rig.MoveBy(c.lastMove);
    const float released = one.wheel->f_AngleZ;
    one.rig.Release();
    if (c.frames == 0) {
      EXPECT_FALSE(one.wheel->b_LerpAngle);
      EXPECT_FLOAT_EQ(one.wheel->f_AngleZ, TouchPassRotate::MagnetAngle(released));
      continue;
    }
    EXPECT_TRUE(one.wheel->b_LerpAngle);
    EXPECT_NEAR(one.wheel->f_AngleZ - released, c.firstTurn, 1e-3f);
    int frames = 1;
    float beforeSnap = one.wheel->f_AngleZ;
    while (one.wheel->b_LerpAngle && frames < 200) {
      beforeSnap = one.wheel->f_AngleZ;
      one.scene.harness.Step();
      if (one.wheel->b_LerpAngle) ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_NEAR(beforeSnap - released, c.turn, 0.05f);
    EXPECT_FLOAT_EQ(one.wheel->f_AngleZ, TouchPassRotate::MagnetAngle(beforeSnap));
    EXPECT_TRUE(one.reports.empty());
    one.scene.harness.StepFor(0.15);
    EXPECT_EQ(one.reports, (std::vector<Report>{{0, TouchPassRotate::PasswordOfAngle(one.wheel->f_AngleZ)}}));
  }
}

TEST(WheelFlickTest, AFingerOnASpinningWheelHoldsItAndAStillReleaseSnaps) {
  LockTestScene scene;
  PasswordLockRig rig(scene, 1, false);
  TouchPassRotate* wheel = rig.wheels[0];
  wheel->b_RelieveTouch = false;
  rig.Press(0);
  rig.MoveBy(-40);
  rig.Release();
  scene.harness.StepFrames(3);
  ASSERT_TRUE(wheel->b_LerpAngle);
  rig.Press(0);
  const float held = wheel->f_AngleZ;
  scene.harness.StepFrames(10);
  EXPECT_FLOAT_EQ(wheel->f_AngleZ, held) << "the spin waits under the finger";
  EXPECT_TRUE(wheel->b_LerpAngle);
  rig.Release();
  EXPECT_FALSE(wheel->b_LerpAngle) << "a still finger leaves no speed";
  EXPECT_FLOAT_EQ(wheel->f_AngleZ, TouchPassRotate::MagnetAngle(held));
}

/// Every wheel's snap shares one tween identity: a snap that starts while another wheel's runs
/// cancels that one, and its report with it.
TEST(WheelSnapTest, ASecondWheelsSnapCancelsTheFirstsReport) {
  struct Case {
    std::string name;
    double gap;  // seconds between the two releases
    std::vector<Report> reports;
  };
  const std::vector<Case> cases = {
      {"within the snap: only the second reports", 0.0, {{1, 0}}},
      {"after the snap: both report", 0.2, {{0, 1}, {1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LockTestScene scene;
    PasswordLockRig rig(scene, 2, false);
    std::vector<Report> reports;
    for (TouchPassRotate* wheel : rig.wheels) {
      wheel->b_RelieveTouch = false;
      Record(wheel, reports);
    }
    rig.Press(0);
    rig.MoveBy(25);
    rig.Release();
    scene.harness.StepFor(c.gap);
    scene.harness.Tap(rig.ScreenX(1), LockTestScene::kCentreY);
    scene.harness.Step();
    scene.harness.StepFor(0.3);
    EXPECT_EQ(reports, c.reports);
    EXPECT_EQ(rig.wheels[0]->i_PassWord, 1) << "the digit is settled either way";
    EXPECT_FLOAT_EQ(rig.wheels[0]->f_AngleZ, 36.0f);
  }
}

/// Leaving the correct digit vibrates medium without a click; every other digit change
/// vibrates light and clicks.
TEST(WheelFeedbackTest, DigitChangesVibrateAndClickByTheDigitLeft) {
  LockTestScene scene;
  PasswordLockRig rig(scene, 1, false);
  TouchPassRotate* wheel = rig.wheels[0];
  wheel->b_RelieveTouch = false;
  wheel->i_UnPassWord = 2;
  struct Step {
    int digits;
    std::vector<TapticImpactType> taps;
    int clicks;
  };
  using T = TapticImpactType;
  const std::vector<Step> steps = {
      {1, {T::Light}, 1},              // 0 -> 1
      {1, {T::Light}, 1},              // 1 -> 2
      {1, {T::Medium}, 0},             // 2 -> 3, leaving the correct digit
      {-2, {T::Light, T::Medium}, 1},  // 3 -> 2 -> 1
      {0, {}, 0},                      // a tap on the wheel changes nothing
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.digits);
    scene.bridge->taps.clear();
    scene.sounds.clear();
    rig.TurnByDigits(0, s.digits);
    scene.harness.StepFor(0.2);
    EXPECT_EQ(scene.bridge->taps, s.taps);
    EXPECT_EQ(scene.SoundCount("Wriggle02"), s.clicks);
  }
  EXPECT_EQ(wheel->i_PassWord, 1);
}

TEST(WheelReliefTest, ARelievedWheelIgnoresDragsButSnapsOneInProgress) {
  LockTestScene scene;
  PasswordLockRig rig(scene, 1, false);
  TouchPassRotate* wheel = rig.wheels[0];
  std::vector<Report> reports;
  Record(wheel, reports);
  rig.Press(0);
  rig.MoveBy(25);
  rig.Release();
  EXPECT_FALSE(wheel->b_IsTouch);
  EXPECT_FLOAT_EQ(wheel->f_AngleZ, 0.0f) << "touch starts relieved";

  wheel->b_RelieveTouch = false;
  rig.Press(0);
  rig.MoveBy(25);
  wheel->b_RelieveTouch = true;
  scene.harness.Step();
  EXPECT_FALSE(wheel->b_IsTouch);
  EXPECT_FLOAT_EQ(wheel->f_AngleZ, 36.0f) << "the drag in progress snaps";
  EXPECT_EQ(wheel->i_PassWord, 1);
  rig.MoveBy(25);
  EXPECT_FLOAT_EQ(wheel->f_AngleZ, 36.0f);
  scene.harness.StepFor(0.15);
  EXPECT_EQ(reports, (std::vector<Report>{{0, 1}}));
  rig.Release();
  EXPECT_EQ(reports.size(), 1u);
}

TEST(WheelStartTest, InitStartPasswordTurnsByWholeDigitsFromTheWheelAngle) {
  LockTestScene scene;
  PasswordLockRig rig(scene, 1, false);
  TouchPassRotate* wheel = rig.wheels[0];
  wheel->InitStartPassword(3);
  EXPECT_FLOAT_EQ(wheel->f_AngleZ, 108.0f);
  EXPECT_EQ(wheel->i_PassWord, 3);
  EXPECT_NEAR(Turned(VisibleAngle(wheel), 108.0f), 0.0f, 1e-3f);
  wheel->InitStartPassword(8);
  EXPECT_FLOAT_EQ(wheel->f_AngleZ, 396.0f);
  EXPECT_EQ(wheel->i_PassWord, 1);
}

}  // namespace
}  // namespace game
