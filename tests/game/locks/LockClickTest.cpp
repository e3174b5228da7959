/*
 * Drives a tap lock and its touch widget through the headless engine frame by frame and checks the
 * draining gauge, the counted taps, the effect copies and the single success report. MakeLock
 * wires target, widget and lock to the scene; the tests then step frames and read the outcome from
 * the lock's own fields and from the scene's recording map, bridge and sound list. The fixture's
 * lock is null until MakeLock has run, so its tests call that first. The table test of the widget
 * needs no lock and builds a new scene for each case.
 */
#include "game/locks/LockClick.h"
#include "game/locks/TouchClick.h"
#include "tests/game/locks/LockTestScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace game {
namespace {

using testing::LockTestScene;

class LockClickTest : public ::testing::Test {
 protected:
  /// A tap lock of the given time on the scene's map, with its target (a unit box on the
  /// camera's axis) and, when asked, a tap effect model.
  LockClick* MakeLock(float maxTime = 10.0f, bool withEffect = false) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({0, 0, 10});
    target->AddComponent<engine::BoxCollider>();
    touch = target->AddComponent<TouchClick>();
    touch->t_TouchChunkn = target->transform();

    lock = engine::GameObject::Create("TapLock")->AddComponent<LockClick>();
    lock->sTouchClick = touch;
    lock->sMapControl = scene.map;
    lock->temp_Map = LockTestScene::Row(5.0f, maxTime);
    if (withEffect) {
      engine::GameObject* model = engine::GameObject::Create("ClickEffect", lock->transform());
      model->transform()->SetPosition({1, 2, 3});
      auto* effect = model->AddComponent<engine::ParticleSystem>();
      effect->SetDuration(5.0f);
      effect->SetLooping(false);
      effect->Stop(true);
      lock->ps_ClickEffect = effect;
    }
    lock->ED_OnAchieveGoal.Subscribe([this] { ++goals; });
    lock->TouchUnLock(false);
    return lock;
  }

  void TapOnTarget() {
    scene.harness.Tap(LockTestScene::kCentreX, LockTestScene::kCentreY);
    scene.harness.Step();
  }

  LockTestScene scene;
  LockClick* lock = nullptr;
  TouchClick* touch = nullptr;
  int goals = 0;
};

TEST_F(LockClickTest, GaugeEmptiesAfterMaxTimeOverLossValueAndOpensOnce) {
  MakeLock(10.0f);
  // The gauge loses 0.6 a second, so 10 lasts 10 / 0.6 = 16.67 s: still closed at 16.5 s, open by
  // 17.0 s.
  scene.harness.StepFor(16.5);
  EXPECT_FALSE(lock->b_Unlocked);
  EXPECT_EQ(goals, 0);

  scene.harness.StepFor(0.5);
  EXPECT_TRUE(lock->b_Unlocked);
  scene.harness.StepFor(2.0);
  EXPECT_EQ(goals, 1);
  EXPECT_EQ(scene.SoundCount("CloseGold"), 1);
  EXPECT_EQ(scene.map->unlocks, 1);
  EXPECT_FLOAT_EQ(lock->f_NowValue, 0.0f);
}

TEST_F(LockClickTest, ProgressStartsNearFullEndsAtZeroAndStopsAfterSuccess) {
  MakeLock(10.0f);
  scene.harness.Step();
  ASSERT_EQ(scene.map->progress.size(), 1u);
  // The bar shows the gauge as a fraction of the maximum time, so one frame takes 0.6 times the
  // frame length, over 10.
  const float oneFrameDrain = 0.6f * static_cast<float>(engine::testing::Harness::kFrame) / 10.0f;
  EXPECT_NEAR(scene.map->progress.front(), 1.0f - oneFrameDrain, 1e-4f);

  scene.harness.StepUntil([&] { return lock->b_Unlocked; }, 30.0);
  const std::size_t reports = scene.map->progress.size();
  EXPECT_FLOAT_EQ(scene.map->progress.back(), 0.0f);
  scene.harness.StepFor(1.0);
  EXPECT_EQ(scene.map->progress.size(), reports) << "no report follows success";
}

TEST_F(LockClickTest, RowWithoutTimeOpensAtOnceAndReportsAnEmptyGauge) {
  // A maximum time of 0 would make the fraction 0 / 0, hence the check that the report is 0 and
  // not NaN.
  MakeLock(0.0f);
  scene.harness.Step();
  EXPECT_TRUE(lock->b_Unlocked);
  ASSERT_EQ(scene.map->progress.size(), 1u);
  EXPECT_FALSE(std::isnan(scene.map->progress.front()));
  EXPECT_FLOAT_EQ(scene.map->progress.front(), 0.0f);
}

TEST_F(LockClickTest, FiveQuickTapsCountFiveAndMakeAtMostFiveEffects) {
  MakeLock(10.0f, true);
  scene.harness.Step();
  for (int i = 0; i < 5; ++i) TapOnTarget();

  EXPECT_EQ(scene.map->i_ClickCount, 5);
  EXPECT_EQ(scene.SoundCount("TouchGold"), 5);
  EXPECT_EQ(scene.bridge->taps, std::vector<TapticImpactType>(5, TapticImpactType::Heavy));
  // A tap may reuse a copy that has gone idle, so the list holds between one and five copies, not
  // exactly five.
  EXPECT_GE(lock->lis_ClickEffect.size(), 1u);
  EXPECT_LE(lock->lis_ClickEffect.size(), 5u);
  for (const auto& copy : lock->lis_ClickEffect) {
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform()->parent(), lock->transform());
    EXPECT_NEAR(copy->transform()->position().y, 2.0f, 1e-4f);
  }
}

TEST_F(LockClickTest, IdleEffectCopiesAreReused) {
  MakeLock(30.0f, true);
  scene.harness.Step();
  engine::ParticleSystem* first = lock->InstantiateEffect();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->isPlaying());
  EXPECT_EQ(lock->InstantiateEffect(), first) << "an idle copy is returned again";
  // Only a playing copy is passed over: once the first plays, the next call has to make a second.
  first->Play();
  engine::ParticleSystem* second = lock->InstantiateEffect();
  EXPECT_NE(second, first);
  EXPECT_EQ(lock->lis_ClickEffect.size(), 2u);
}

TEST_F(LockClickTest, LockWithoutEffectOrAnimatorStillCountsTaps) {
  MakeLock(10.0f, false);
  scene.harness.Step();
  // Without a model there is nothing to copy, so the result is null, and the tap after it must
  // still count.
  EXPECT_EQ(lock->InstantiateEffect(), nullptr);
  TapOnTarget();
  EXPECT_EQ(scene.map->i_ClickCount, 1);
}

/// A press and release of the pointer, each on or off the target.
struct Press {
  bool downOnTarget;
  bool upOnTarget;
};

struct PressCase {
  std::string name;
  std::vector<Press> presses;
  int expectedTaps;
};

// A tap that starts and ends on the target begins a streak, in which a press from off the target
// that ends on it also counts. In the last case the tap counts 1, the release off the target ends
// the streak, and the third press adds nothing.
TEST(TouchClickTest, TapsCountByWhereTheyStartAndEnd) {
  const std::vector<PressCase> cases = {
      {"tap on the target", {{true, true}}, 1},
      {"first press off the target ending on it", {{false, true}}, 0},
      {"press on the target ending off it", {{true, false}}, 0},
      {"after a valid tap a press from off the target counts", {{true, true}, {false, true}}, 2},
      {"a release off the target ends the streak", {{true, true}, {true, false}, {false, true}}, 1},
  };
  // 400 pixels at 192 per unit is about 2.1 world units, well outside a unit box that reaches 0.5
  // from its centre.
  const float offX = LockTestScene::kCentreX + 400.0f;
  const float offY = LockTestScene::kCentreY + 400.0f;
  for (const PressCase& c : cases) {
    SCOPED_TRACE(c.name);
    LockTestScene fresh;
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({0, 0, 10});
    target->AddComponent<engine::BoxCollider>();
    auto* widget = target->AddComponent<TouchClick>();
    widget->t_TouchChunkn = target->transform();
    widget->b_RelieveTouch = false;
    int taps = 0;
    widget->ED_OnTouchValid.Subscribe([&taps] { ++taps; });
    fresh.harness.Step();
    for (const Press& press : c.presses) {
      fresh.harness.PointerDown(press.downOnTarget ? LockTestScene::kCentreX : offX,
                                press.downOnTarget ? LockTestScene::kCentreY : offY);
      fresh.harness.Step();
      fresh.harness.PointerMove(press.upOnTarget ? LockTestScene::kCentreX : offX,
                                press.upOnTarget ? LockTestScene::kCentreY : offY);
      fresh.harness.Step();
      fresh.harness.PointerUp();
      fresh.harness.Step();
    }
    EXPECT_EQ(taps, c.expectedTaps);
  }
}

TEST_F(LockClickTest, InactiveLockIgnoresTapsWhileItsGaugeDrains) {
  MakeLock(10.0f);
  // MakeLock leaves the lock taking taps; this switches them off while the time still runs.
  lock->TouchUnLock(true);
  scene.harness.Step();
  TapOnTarget();
  EXPECT_EQ(scene.map->i_ClickCount, 0);
  EXPECT_LT(lock->f_NowValue, 10.0f);
}

TEST_F(LockClickTest, SuccessIsReportedToTheMapOnlyOnce) {
  MakeLock(10.0f);
  int callbacks = 0;
  lock->OnUnlock([&callbacks] { ++callbacks; });
  // The map runs a callback at once, so a count of 1 shows that the second call neither reached
  // the map nor ran its callback.
  lock->OnUnlock([&callbacks] { ++callbacks; });
  EXPECT_EQ(scene.map->unlocks, 1);
  EXPECT_EQ(callbacks, 1);
}

}  // namespace
}  // namespace game
