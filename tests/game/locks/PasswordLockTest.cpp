/*
 * Builds combination locks of one to five wheels with PasswordLockRig and checks how they start,
 * how a wheel opens and closes, and when the lock itself opens. The rig steps one frame, in which
 * the lock draws its combination and each wheel turns to a start digit. After that a wheel opens
 * by either of two paths: a release report through OnTouchUp, or a right digit kept for the hold
 * time while frames pass. Some tests call SetDigit and OnTouchUp directly and others send pointer
 * input, and both read the results from the lock's data, the lamps and the scene's recorders.
 */
#include "game/locks/LockPassword.h"
#include "game/locks/TouchPassRotate.h"
#include "game/startup/GameSetting.h"
#include "game/startup/PasswordTemplate.h"
#include "game/startup/StringTemplate.h"
#include "tests/game/locks/LockTestScene.h"
#include "tests/game/locks/PasswordLockRig.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using testing::LockTestScene;
using testing::PasswordLockRig;

// The row's first digits in the order A to D, one for each wheel. The wheel count has to be 0 to
// 4, since a higher one would read past the four digits.
std::vector<int> Digits(const PasswordTemplate& row, int wheels) {
  const std::vector<int> all = {row.PasswordA, row.PasswordB, row.PasswordC, row.PasswordD};
  return {all.begin(), all.begin() + wheels};
}

float HoldTime() { return GameSetting::Get().f_UnLockTime; }

// Relieved wheels take no touches; the lock leaves all of them so once it has opened.
bool AllRelieved(const PasswordLockRig& rig) {
  for (const TouchPassRotate* wheel : rig.wheels) {
    if (!wheel->b_RelieveTouch) return false;
  }
  return true;
}

TEST(PasswordLockStartTest, DrawsARowOfTheWheelCountWithItsRiddleAndTurnsEveryWheelOffItsDigit) {
  for (int wheels = 1; wheels <= 4; ++wheels) {
    for (int seed = 0; seed < 8; ++seed) {
      SCOPED_TRACE(std::to_string(wheels) + " wheels, seed " + std::to_string(seed));
      LockTestScene scene;
      // Seeded before the rig is built, because the draw happens in the frame that the rig's
      // constructor steps.
      engine::Random::InitState(seed);
      PasswordLockRig rig(scene, wheels);
      const LockPassword& lock = *rig.lock;

      std::vector<int> combination;
      for (const PasswordData& data : lock.lis_PasswordData) combination.push_back(data.i_UnLockPassword);
      const PasswordTemplate* drawn = nullptr;
      for (const PasswordTemplate::RowPtr& row : PasswordTemplate::Lis()) {
        if (row->PasswordCount == wheels && Digits(*row, wheels) == combination &&
            StringTemplate::Tem(row->HintConundrum)->text == lock.lis_PasswordData[0].s_Tips) {
          drawn = row.get();
        }
      }
      ASSERT_NE(drawn, nullptr) << "the combination and hint are those of a row for this wheel count";
      const std::string hint = lock.lis_PasswordData[0].s_Tips;
      EXPECT_FALSE(hint.empty());

      std::vector<TapticImpactType> startTaps;
      int startClicks = 0;
      for (int i = 0; i < wheels; ++i) {
        const PasswordData& data = lock.lis_PasswordData[i];
        const TouchPassRotate* wheel = rig.wheels[i];
        EXPECT_EQ(wheel->i_Index, i);
        EXPECT_EQ(wheel->i_UnPassWord, data.i_UnLockPassword);
        EXPECT_EQ(data.s_Tips, hint) << "every wheel has the same riddle";
        EXPECT_GE(wheel->i_PassWord, 0);
        EXPECT_LE(wheel->i_PassWord, 8) << "9 is never a start digit";
        EXPECT_NE(wheel->i_PassWord, data.i_UnLockPassword);
        EXPECT_FLOAT_EQ(wheel->f_AngleZ, 36.0f * static_cast<float>(wheel->i_PassWord));
        if (wheel->i_PassWord == 0) continue;
        // The shown digit moved from 0 to the start digit: one change's feedback.
        const bool leftCorrect = data.i_UnLockPassword == 0;
        // Moving off a correct 0 gives a medium tap and no click; moving off a wrong 0 gives a
        // light tap and one click, however many digits the wheel turns.
        startTaps.push_back(leftCorrect ? TapticImpactType::Medium : TapticImpactType::Light);
        startClicks += leftCorrect ? 0 : 1;
      }
      EXPECT_EQ(scene.bridge->taps, startTaps);
      EXPECT_EQ(scene.SoundCount("Wriggle02"), startClicks);
      // Each wheel, as it starts, asks for the first wheel's hint.
      EXPECT_EQ(scene.map->tips, std::vector<std::string>(static_cast<std::size_t>(wheels), "0:" + hint))
          << "the first wheel's hint shows at once";
    }
  }
}

TEST(PasswordLockStartTest, WithoutARowForTheWheelCountTheCombinationIsAllZeros) {
  LockTestScene scene;
  PasswordLockRig rig(scene, 5);
  EXPECT_TRUE(scene.harness.LogContains("no PasswordTemplate row for 5 wheels"));
  for (const PasswordData& data : rig.lock->lis_PasswordData) {
    EXPECT_EQ(data.i_UnLockPassword, 0);
    EXPECT_TRUE(data.s_Tips.empty());
    // The right digit is 0 on all five wheels, so a start off the right digit means at least 1.
    EXPECT_GE(data.sTouchPassRotate->i_PassWord, 1);
  }
}

/// A wheel's settled report, on a two-wheel lock: when it opens or closes the wheel, lights or
/// darkens its lamp, and opens the lock.
TEST(PasswordLockReleaseTest, TheSettledDigitOpensOrClosesTheWheel) {
  struct Case {
    std::string name;
    // otherOpen and wasOpen set up wheel 1 and wheel 0 beforehand; right says whether wheel 0 then
    // settles on its digit.
    bool otherOpen, wasOpen, right;
    bool open, lockOpens;
    int corrects;  // "Correct" plays of wheel 0
  };
  const std::vector<Case> cases = {
      {"right, the other wheel shut: the wheel opens", false, false, true, true, false, 1},
      {"right, the other wheel open: the lock opens", true, false, true, true, true, 1},
      {"right again on an open wheel, the other shut: the lock stays shut", false, true, true, true, false, 1},
      {"wrong on an open wheel: it closes", false, true, false, false, false, 1},
      {"wrong on a shut wheel: nothing", true, false, false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LockTestScene scene;
    PasswordLockRig rig(scene, 2);
    LockPassword& lock = *rig.lock;
    // No further frame is stepped, so the results come from the OnTouchUp calls alone and not from
    // the hold time.
    lock.TouchUnLock(false);
    const int right0 = rig.wheels[0]->i_UnPassWord;
    const int right1 = rig.wheels[1]->i_UnPassWord;
    if (c.otherOpen) {
      rig.SetDigit(1, right1);
      lock.OnTouchUp(1, right1);
    }
    if (c.wasOpen) {
      rig.SetDigit(0, right0);
      lock.OnTouchUp(0, right0);
    }
    const int corrects = scene.SoundCount("Correct");
    const int settled = c.right ? right0 : rig.WrongDigit(0);
    rig.SetDigit(0, settled);
    lock.OnTouchUp(0, settled);

    EXPECT_EQ(lock.lis_PasswordData[0].b_Unlocked, c.open);
    EXPECT_EQ(rig.lamps[0]->GetBool("b_Open"), c.open);
    EXPECT_EQ(scene.map->unlocks, c.lockOpens ? 1 : 0);
    EXPECT_EQ(lock.b_Unlocked, c.lockOpens);
    EXPECT_EQ(AllRelieved(rig), c.lockOpens);
    // The setup of an open wheel 0 already played the sound once before the count was taken, so
    // that play is added back. A right digit on a wheel already open thus gives 0 + 1 = 1: no
    // second sound.
    EXPECT_EQ(scene.SoundCount("Correct") - corrects + (c.wasOpen ? 1 : 0), c.corrects);
  }
}

TEST(PasswordLockHoldTest, ARightDigitKeptForTheHoldTimeOpensTheWheel) {
  LockTestScene scene;
  PasswordLockRig rig(scene, 2);
  ASSERT_TRUE(GameSetting::IsShipped());
  PasswordData& first = rig.lock->lis_PasswordData[0];
  const int right0 = rig.wheels[0]->i_UnPassWord;
  // Both wheels start off their digits, so half a second passes without a mark and without hold
  // time building up.
  scene.harness.StepFor(0.5);
  EXPECT_EQ(scene.SoundCount("Hit03"), 0);
  EXPECT_FLOAT_EQ(first.f_UnlockTime, 0.0f);

  rig.SetDigit(0, right0);
  scene.harness.Step();
  EXPECT_EQ(scene.SoundCount("Hit03"), 1) << "the right digit is marked once";
  // The two waits bracket the hold time: shut about 0.1 s before it, open about 0.1 s after.
  scene.harness.StepFor(HoldTime() - 0.1);
  EXPECT_FALSE(first.b_Unlocked);
  EXPECT_FALSE(rig.lamps[0]->GetBool("b_Open"));
  scene.harness.StepFor(0.2);
  EXPECT_TRUE(first.b_Unlocked);
  EXPECT_TRUE(rig.lamps[0]->GetBool("b_Open"));
  EXPECT_EQ(scene.SoundCount("Correct"), 1);
  EXPECT_EQ(scene.SoundCount("Hit03"), 1);
  EXPECT_EQ(scene.map->unlocks, 0);

  rig.SetDigit(0, rig.WrongDigit(0));
  scene.harness.Step();
  EXPECT_FALSE(first.b_Unlocked) << "a changed digit closes the wheel";
  EXPECT_FALSE(rig.lamps[0]->GetBool("b_Open"));
  EXPECT_FLOAT_EQ(first.f_UnlockTime, 0.0f);

  // Wheel 0 comes right one frame before wheel 1, so wheel 1 opens last. Each of the two adds one
  // mark and one opening sound to the earlier one, which makes 3.
  rig.SetDigit(0, right0);
  scene.harness.Step();
  rig.SetDigit(1, rig.wheels[1]->i_UnPassWord);
  scene.harness.StepFor(HoldTime() + 0.1);
  EXPECT_EQ(scene.SoundCount("Hit03"), 3);
  EXPECT_EQ(scene.SoundCount("Correct"), 3);
  EXPECT_EQ(scene.map->unlocks, 1) << "the last wheel to open opens the lock";
  EXPECT_TRUE(rig.lamps[0]->GetBool("b_Open"));
  EXPECT_TRUE(rig.lamps[1]->GetBool("b_Open"));
  EXPECT_TRUE(AllRelieved(rig));
  scene.harness.StepFor(1.0);
  EXPECT_EQ(scene.map->unlocks, 1);
  EXPECT_EQ(scene.SoundCount("Correct"), 3);
}

TEST(PasswordLockHoldTest, WheelsThatComeRightInTheSameFrameStillOpenTheLock) {
  for (const int wheels : {2, 4}) {
    SCOPED_TRACE(wheels);
    LockTestScene scene;
    PasswordLockRig rig(scene, wheels);
    // No frame passes between these turns, so the holds begin and end together; the lock must
    // still open, and only once.
    for (int i = 0; i < wheels; ++i) rig.SetDigit(i, rig.wheels[i]->i_UnPassWord);
    scene.harness.StepFor(HoldTime() + 0.1);
    EXPECT_EQ(scene.map->unlocks, 1);
    EXPECT_TRUE(rig.lock->b_Unlocked);
    for (engine::Animator* lamp : rig.lamps) EXPECT_TRUE(lamp->GetBool("b_Open"));
  }
}

TEST(PasswordLockTest, TurningEachWheelToItsDigitByHandOpensTheLock) {
  LockTestScene scene;
  PasswordLockRig rig(scene, 3);
  rig.lock->TouchUnLock(false);
  const std::string hint = rig.lock->lis_PasswordData[0].s_Tips;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    TouchPassRotate* wheel = rig.wheels[i];
    // The drag is the plain difference and does not wrap past 9: from 7 to 2 it is five digits
    // down.
    rig.TurnByDigits(i, wheel->i_UnPassWord - wheel->i_PassWord);
    EXPECT_EQ(wheel->i_PassWord, wheel->i_UnPassWord);
    scene.harness.StepFor(0.15);
    EXPECT_TRUE(rig.lock->lis_PasswordData[i].b_Unlocked) << "released on its digit";
    EXPECT_TRUE(rig.lamps[i]->GetBool("b_Open"));
    EXPECT_EQ(scene.map->tips.back(), std::to_string(i) + ":" + hint) << "touching a wheel shows its hint";
  }
  EXPECT_EQ(scene.map->unlocks, 1);
  EXPECT_EQ(scene.SoundCount("Correct"), 3);
  EXPECT_TRUE(AllRelieved(rig));

  const float angle = rig.wheels[0]->f_AngleZ;
  rig.TurnByDigits(0, 2);
  EXPECT_FLOAT_EQ(rig.wheels[0]->f_AngleZ, angle) << "an open lock takes no input";
  EXPECT_EQ(scene.map->unlocks, 1);
}

TEST(PasswordLockTest, AReleaseCancelledByAnotherWheelsSnapOpensByHolding) {
  LockTestScene scene;
  PasswordLockRig rig(scene, 2);
  rig.lock->TouchUnLock(false);
  TouchPassRotate* wheel = rig.wheels[0];
  rig.TurnByDigits(0, wheel->i_UnPassWord - wheel->i_PassWord);
  // The tap follows the release at once, before wheel 0 has reported its digit, and the report is
  // then dropped.
  scene.harness.Tap(rig.ScreenX(1), LockTestScene::kCentreY);
  scene.harness.Step();
  // This is twice the 0.15 s that is enough for a report in the test by hand, so its absence is no
  // matter of waiting too briefly.
  scene.harness.StepFor(0.3);
  PasswordData& first = rig.lock->lis_PasswordData[0];
  EXPECT_FALSE(first.b_Unlocked) << "the release report never came";
  EXPECT_EQ(scene.SoundCount("Correct"), 0);
  // The digit is still right, so the hold time opens the wheel without a report.
  scene.harness.StepFor(HoldTime());
  EXPECT_TRUE(first.b_Unlocked);
  EXPECT_TRUE(rig.lamps[0]->GetBool("b_Open"));
  EXPECT_EQ(scene.map->unlocks, 0);
}

TEST(PasswordLockTest, TouchUnLockSwitchesEveryWheelAndTheActiveLockShowsItsRiddle) {
  LockTestScene scene;
  PasswordLockRig rig(scene, 3);
  EXPECT_TRUE(AllRelieved(rig)) << "wheels start relieved";
  const std::string hint = rig.lock->lis_PasswordData[0].s_Tips;
  // Drops the hints shown at the start, so that what follows counts only those of TouchUnLock.
  scene.map->tips.clear();
  rig.lock->TouchUnLock(false);
  for (const TouchPassRotate* wheel : rig.wheels) EXPECT_FALSE(wheel->b_RelieveTouch);
  EXPECT_EQ(scene.map->tips, std::vector<std::string>{"0:" + hint}) << "the lock now played shows its riddle";
  rig.lock->TouchUnLock(true);
  EXPECT_TRUE(AllRelieved(rig));
  EXPECT_EQ(scene.map->tips.size(), 1u) << "a lock put aside shows nothing";
}

}  // namespace
}  // namespace game
