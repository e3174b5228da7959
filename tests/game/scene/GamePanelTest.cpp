/*
 * Drives the in-level HUD frame by frame on a headless engine and checks how the map row steers
 * it. Open creates the panel with a row from Map, the tests advance time or send the reports a
 * lock would send, and End asks for the stars. TipsType decides whether the bar shows the time or
 * the lock's progress and which reports count, so most tests differ mainly in that number.
 */
#include "game/scene/GamePanel.h"

#include "HudScene.h"

#include "game/ui/PanelManager.h"

#include "engine/core/GameObject.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace game {
namespace {

using Strength = ShowRippleEffect::RippleImpactType;

// The star thresholds are shares of MaxTime still left: with the defaults, stars are lost at 30,
// 18 and 6 seconds remaining.
MapTemplate::RowPtr Map(int tipsType, float maxTime = 60, float oneStar = 0.1f, float twoStar = 0.3f,
                        float threeStar = 0.5f) {
  auto row = std::make_shared<MapTemplate>();
  row->key = "test";
  row->TipsType = tipsType;
  row->MaxTime = maxTime;
  row->OneStar = oneStar;
  row->TowStar = twoStar;
  row->ThreeStar = threeStar;
  return row;
}

class GamePanelTest : public ::testing::Test {
 protected:
  /// Opens the HUD as the game scene's controller does and runs its first frame.
  GamePanel* Open(MapTemplate::RowPtr map) {
    GamePanel* panel = PanelManager::Instance()->Create<GamePanel>(
        GamePanel::kTemplatePath, scene.canvas, [map](GamePanel* hud) { hud->temp_Map = map; },
        PanelManager::OpenType::Animated, 1.0f);
    // This frame already counts as level time, which is why callers that need an exact moment take
    // one kFrame off their wait.
    harness.Step();
    return panel;
  }

  /// Ends the level as the last lock opening does; returns the stars.
  static int End(GamePanel* panel) {
    // Starting at -1 lets an OnGameEnd that fails to write its outputs show up as a wrong result.
    int stars = -1;
    int gold = -1;
    panel->OnGameEnd(stars, gold);
    EXPECT_EQ(gold, 0);
    return stars;
  }

  static int MarkersLost(GamePanel* panel) {
    int lost = 0;
    // A marker counts once its animator has entered the Lost state, so frames must run after a
    // star is lost.
    for (const auto& marker : panel->sStarSliderControl->mLis_An_Star) {
      lost += marker->GetCurrentAnimatorStateInfo().IsName("Lost") ? 1 : 0;
    }
    return lost;
  }

  engine::testing::Harness harness;
  testing::HudScene scene;
};

TEST_F(GamePanelTest, TheStarsAreThoseHeldWhenTheLastLockOpens) {
  struct Case {
    double openedAfter;
    int stars;
  };
  // With 60 seconds on the clock, 25 used leaves 35, above the 30 threshold, for 3 stars. 35 used
  // leaves 25 for 2 stars, 50 leaves 10 for 1, and 58 leaves 2, below the last threshold of 6, for
  // none. At 75 the time has long run out.
  for (const Case& c : {Case{25, 3}, Case{35, 2}, Case{50, 1}, Case{58, 0}, Case{75, 0}}) {
    SCOPED_TRACE(::testing::Message() << "last lock after " << c.openedAfter << " s");
    GamePanel* panel = Open(Map(0));
    harness.StepFor(c.openedAfter - harness.kFrame);
    EXPECT_EQ(End(panel), c.stars);
    EXPECT_EQ(panel->sStarSliderControl->i_StartStarCount, c.stars);
    // The extra ten seconds would cost a star if the clock still ran: 25 seconds would become 35.
    // The slider must stand still as well.
    harness.StepFor(10);
    EXPECT_EQ(End(panel), c.stars) << "the stars stay once the level is over";
    EXPECT_EQ(MarkersLost(panel), 3 - c.stars) << "the highest stars go first";
    EXPECT_NEAR(panel->slider_Time->Value, std::max(0.0, 60 - c.openedAfter), 0.1);
    EXPECT_FLOAT_EQ(panel->slider_Time->MaxValue, 60);
    panel->DirectDestroy();
    harness.Step();
  }
}

TEST_F(GamePanelTest, TheBarRunsDownFromMaxTimeAndTheLevelGoesOnAtZero) {
  GamePanel* panel = Open(Map(0, 10));
  EXPECT_NEAR(panel->slider_Time->Value, 10, 0.05);
  harness.StepFor(4);
  EXPECT_NEAR(panel->slider_Time->Value, 6, 0.05);
  EXPECT_NEAR(panel->slider_Time->FillShare(), 0.6, 0.01);
  engine::Ref<engine::GameObject> object(panel->gameObject());
  harness.StepFor(10);
  EXPECT_TRUE(object) << "running out of time does not end the level";
  EXPECT_FLOAT_EQ(panel->slider_Time->Value, 0);
  EXPECT_EQ(End(panel), 0);
}

TEST_F(GamePanelTest, EqualThresholdsCostBothStarsInTheSameStep) {
  GamePanel* panel = Open(Map(0, 10, 0.1f, 0.5f, 0.5f));
  // Stops at the first frame with a loss. Both thresholds lie at 5 of 10 seconds, so the count
  // must go from 0 straight to 2; losing one star per frame would leave it at 1 here.
  ASSERT_TRUE(harness.StepUntil([&] { return panel->i_LoseCount > 0; }, 10));
  EXPECT_EQ(panel->i_LoseCount, 2);
  EXPECT_NEAR(panel->slider_Time->Value, 5, 0.05);
}

TEST_F(GamePanelTest, TheMarkersSitAtTheThresholdsAlongTheBar) {
  GamePanel* panel = Open(Map(0, 60, 0.1f, 0.3f, 0.5f));
  const float width = 600;  // the test bar's width
  const float shares[] = {0.1f, 0.3f, 0.5f};
  for (int i = 0; i < 3; ++i) {
    auto* marker = dynamic_cast<engine::RectTransform*>(panel->sStarSliderControl->mLis_An_Star[i]->transform());
    // The expected positions are 60, 180 and 300, so the list runs from the first star to the
    // third.
    EXPECT_NEAR(marker->anchoredPosition().x, width * shares[i], 0.01) << "star " << i + 1;
    EXPECT_FLOAT_EQ(marker->anchoredPosition().y, 0);
  }
}

TEST_F(GamePanelTest, TheTipsTypeChoosesTheDisplays) {
  struct Case {
    int tipsType;
    bool shake, tip, markers, clock;
  };
  // Type 3 has neither clock nor markers, and the unlisted types 0 and 7 behave as plain timed
  // levels. Shake and tip displays start hidden even on types 1 and 2, because they wait for the
  // lock's first report.
  const std::vector<Case> cases = {
      {1, false, false, true, true}, {2, false, false, true, true},  {3, false, false, false, false},
      {0, false, false, true, true}, {7, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "TipsType " << c.tipsType);
    GamePanel* panel = Open(Map(c.tipsType));
    EXPECT_EQ(panel->g_Fluctuate->activeSelf(), c.shake);
    EXPECT_EQ(panel->g_Tips->activeSelf(), c.tip);
    for (const auto& marker : panel->sStarSliderControl->mLis_An_Star) {
      EXPECT_EQ(marker->gameObject()->activeSelf(), c.markers);
    }
    EXPECT_EQ(engine::Tweens::IsTweening(GamePanel::kTimeTweenId), c.clock);
    panel->DirectDestroy();
    harness.Step();
  }
}

TEST_F(GamePanelTest, OnShakeLevelsTheShakeDisplayShowsFromTheLocksFirstReaction) {
  for (int type : {1, 2}) {
    SCOPED_TRACE(::testing::Message() << "TipsType " << type);
    GamePanel* panel = Open(Map(type, 10));
    EXPECT_FALSE(panel->g_Fluctuate->activeSelf()) << "no empty display before the lock reacts";
    panel->OnFluctuate(Strength::Light);
    harness.Step();
    EXPECT_EQ(panel->g_Fluctuate->activeSelf(), type == 1);
    panel->DirectDestroy();
    harness.Step();
  }
}

TEST_F(GamePanelTest, OnTipLevelsTheTipBoxShowsOnlyWhileThereIsATip) {
  engine::GameObject* target = engine::GameObject::Create("Target");
  GamePanel* panel = Open(Map(2, 10));
  EXPECT_FALSE(panel->g_Tips->activeSelf()) << "no empty box before a lock gives a tip";
  panel->OnChangeTips(0, "How many legs does a spider have?", target);
  EXPECT_TRUE(panel->g_Tips->activeSelf());
  panel->OnChangeTips(1, "", target);
  EXPECT_FALSE(panel->g_Tips->activeSelf());
}

// On type 3 the bar takes the reported share directly, on a scale of 0 to 1. Waiting 20 seconds,
// twice the MaxTime, changes nothing: without a clock no star can be lost.
TEST_F(GamePanelTest, OnProgressLevelsTheBarFollowsTheLockAndTheLevelKeepsThreeStars) {
  GamePanel* panel = Open(Map(3, 10));
  panel->OnUpdateProgressBar(0.4f);
  harness.Step();
  EXPECT_FLOAT_EQ(panel->slider_Time->Value, 0.4f);
  EXPECT_NEAR(panel->slider_Time->FillShare(), 0.4, 1e-6);
  harness.StepFor(20);
  EXPECT_FLOAT_EQ(panel->slider_Time->Value, 0.4f);
  EXPECT_EQ(End(panel), 3);
}

TEST_F(GamePanelTest, ReportsThatDoNotMatchTheTipsTypeAreIgnored) {
  engine::GameObject* target = engine::GameObject::Create("Target");
  for (int type : {1, 2}) {
    SCOPED_TRACE(::testing::Message() << "TipsType " << type);
    GamePanel* panel = Open(Map(type, 10));
    panel->OnUpdateProgressBar(0.25f);
    harness.Step();
    // Hardly any of the 10 seconds has passed, so an accepted report would show as 0.25 instead.
    EXPECT_GT(panel->slider_Time->Value, 9) << "the bar keeps showing the time";
    panel->OnChangeTips(4, "Turn left", target);
    const bool tipLevel = type == 2;
    EXPECT_EQ(panel->tx_TipsText->text() == "Turn left", tipLevel);
    EXPECT_EQ(panel->sUIHUD->Tager.get() == target->transform(), tipLevel);
    panel->DirectDestroy();
    harness.Step();
  }
}

TEST_F(GamePanelTest, AShakeReportReachesTheIndicatorWithItsStrength) {
  GamePanel* panel = Open(Map(1));
  ShowRippleEffect* ripple = panel->sShowRippleEffect.get();
  ASSERT_NE(ripple, nullptr);
  struct Case {
    Strength strength;
    float amplitude;
  };
  // The impact vector holds light in x, medium in y and heavy in z.
  for (const Case& c : {Case{Strength::Heavy, ripple->v3_RippleImpact.z}, Case{Strength::Light, ripple->v3_RippleImpact.x},
                        Case{Strength::Medium, ripple->v3_RippleImpact.y}}) {
    panel->OnFluctuate(c.strength);
    EXPECT_FLOAT_EQ(ripple->Amplitude, c.amplitude) << static_cast<int>(c.strength);
  }
}

TEST_F(GamePanelTest, TheCaptionShowsThePlayersLevelIndex) {
  engine::PlayerPrefs::SetInt("GA-LevelIndex", 7);
  GamePanel* panel = Open(Map(0));
  EXPECT_EQ(panel->tx_Level->text(), "Level 7");
}

TEST_F(GamePanelTest, QuittingTellsTheControllerBeforeTheHudStartsClosing) {
  GamePanel* panel = Open(Map(0));
  harness.StepFor(0.5);
  engine::Ref<engine::GameObject> object(panel->gameObject());
  std::vector<bool> closingWhenTold;
  // Records the animator's close flag at the moment of the call. The single false expected below
  // shows that the controller is told once, and before the closing animation is requested.
  panel->ED_OnClickOut.Subscribe([&] { closingWhenTold.push_back(panel->mAnimator->GetBool("close")); });
  harness.Tap(540, 960 + 800);  // btn_out
  harness.StepFrames(2);
  EXPECT_EQ(closingWhenTold, std::vector<bool>{false});
  EXPECT_TRUE(panel->mAnimator->GetCurrentAnimatorStateInfo().IsName("close"));
  EXPECT_TRUE(harness.StepUntil([&] { return !object; }, 2.0));
}

// With a MaxTime of 0 there is no share of time left to work out, so the panel logs the problem
// and takes no stars.
TEST_F(GamePanelTest, AMapWithoutTimeKeepsItsStars) {
  GamePanel* panel = Open(Map(0, 0));
  harness.StepFor(2);
  EXPECT_EQ(End(panel), 3);
  EXPECT_TRUE(harness.LogContains("MaxTime"));
}

}  // namespace
}  // namespace game
