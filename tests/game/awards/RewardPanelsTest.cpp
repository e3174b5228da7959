/*
 * Opens the gold box and level-up panels, presses their buttons with a chosen advertisement
 * result, and compares the labels, the balance, the reported events and the closing with expected
 * values. The open helpers fill a panel's inputs in the creation callback and step one frame,
 * after which Choose makes the press. Balance, earnings and the pending level-up are static game
 * state that outlives a panel, so the tables that check payments set what they need at the top of
 * each case and wait for the old panel to go before the next one.
 */
#include "game/awards/GoldWinPanel.h"
#include "game/awards/LevelUpPanel.h"
#include "game/startup/ExpTemplate.h"

#include "AwardsFixture.h"

#include <string>
#include <vector>

namespace game {
namespace {

/// How a reward panel is closed.
enum class Choice { Get, RewardedAd, RefusedAd };

class RewardPanelsTest : public testing::AwardsFixture {
 protected:
  GoldWinPanel* OpenGoldWin(int taps) {
    GoldWinPanel* panel = PanelManager::Instance()->Create<GoldWinPanel>(
        GoldWinPanel::TemplatePath, scene_->canvas, [&](GoldWinPanel* p) {
          p->temp_Award = VaseRow();
          p->i_getGold = taps;
          // This handler runs after OpenGoldWin has returned, so it captures only this; a
          // reference to taps would dangle by then.
          p->ED_OnClickNextLevel.Subscribe([this](engine::GameObject* kept) { closedWith_.push_back(kept); });
        });
    // The fatal ASSERT_NE cannot be used in a function that returns a value, so a failed creation
    // is reported here together with the log.
    EXPECT_NE(panel, nullptr) << LogText();
    harness_->Step();
    return panel;
  }

  LevelUpPanel* OpenLevelUp(const std::string& unlockList) {
    // A copy, so that replacing the unlock list leaves the shared table row as it was. Row "2" is
    // also why the tests expect level 2.
    ExpTemplate row = *ExpTemplate::Tem("2");
    row.UnclockGift = unlockList;
    LevelUpPanel* panel = PanelManager::Instance()->Create<LevelUpPanel>(LevelUpPanel::TemplatePath, scene_->canvas,
                                                                         [&](LevelUpPanel* p) { p->temp_Exp = row; });
    EXPECT_NE(panel, nullptr) << LogText();
    harness_->Step();
    return panel;
  }

  /// Presses the panel's get (or back) button, or its advertisement button with a video that
  /// rewards or not.
  void Choose(Choice choice, const engine::Ref<engine::Button>& get, const engine::Ref<engine::Button>& ads) {
    if (choice == Choice::Get) {
      TapOn(get.get());
      return;
    }
    WatchRewarded([&] { TapOn(ads.get()); }, choice == Choice::RewardedAd ? "callback_didCompleteAdWithTag"
                                                                          : "callback_didFailToCompleteAdWithTag");
  }

  std::vector<engine::GameObject*> closedWith_;
};

TEST_F(RewardPanelsTest, TheGoldBoxPaysTapsTimesTheEarningsRatePlusTwentyDoubledByTheVideo) {
  struct Case {
    std::string label;
    int taps;
    std::string earnings;
    Choice choice;
    std::string offered, offeredTwice, paid;
  };
  // Amounts are written as number^unit parts joined by dots, so "3^K.20^@" is 3020 and is
  // displayed as 3.02K. At 1K/s the ten taps bring 3000 plus a flat 20, and the video pays 6040.
  // With nothing owned only the flat 20 is left, whatever the taps, or 40 with the video.
  const std::vector<Case> cases = {
      {"10 taps at 1K/s", 10, "1^K", Choice::Get, "3.02K", "6.04K", "3^K.20^@"},
      {"10 taps at 1K/s, doubled", 10, "1^K", Choice::RewardedAd, "3.02K", "6.04K", "6^K.40^@"},
      {"nothing owned", 10, "0^@", Choice::Get, "20", "40", "20^@"},
      {"nothing owned, doubled", 7, "0^@", Choice::RewardedAd, "20", "40", "40^@"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CurrencyController::Run().Lis_SilverBalance = Number("50^@");
    GameArchives::Run().lis_Earnings = Number(c.earnings);
    closedWith_.clear();
    GoldWinPanel* panel = OpenGoldWin(c.taps);
    // The raw panel pointer cannot tell that its object was destroyed; this reference turns false,
    // which the wait at the end of the case relies on.
    engine::Ref<engine::GameObject> object(panel->gameObject());
    EXPECT_EQ(panel->tx_gold->text(), c.offered);
    EXPECT_EQ(panel->tx_gold_info->text(), "+" + c.offered);
    EXPECT_EQ(panel->tx_gold_2->text(), c.offeredTwice);
    // Copied before the choice, because the closing panel may no longer be readable afterwards.
    // The copy is tested before the second tap in case the button is already gone.
    const engine::Ref<engine::Button> get = panel->btn_get;
    Choose(c.choice, panel->btn_get, panel->btn_ads);
    if (get) TapOn(get.get());  // a press during the close pays nothing more
    EXPECT_TRUE(BalanceIsStartPlus(c.paid));
    // A single null entry: the close was announced once, and a gold box has no treasure to hand
    // over.
    EXPECT_EQ(closedWith_, std::vector<engine::GameObject*>{nullptr});
    EXPECT_TRUE(harness_->StepUntil([&] { return !object; }, 2.0));
  }
}

TEST_F(RewardPanelsTest, AFailedVideoLeavesTheGoldBoxOpenForTheOtherButton) {
  GameArchives::Run().lis_Earnings = Number("1^K");
  GoldWinPanel* panel = OpenGoldWin(10);
  Choose(Choice::RefusedAd, panel->btn_get, panel->btn_ads);
  EXPECT_TRUE(BalanceIsStartPlus("0^@"));
  EXPECT_TRUE(closedWith_.empty());
  Choose(Choice::Get, panel->btn_get, panel->btn_ads);
  EXPECT_TRUE(BalanceIsStartPlus("3^K.20^@"));
}

TEST_F(RewardPanelsTest, TheGoldBoxVideoIsAskedForWithItsPlacementAndTaps) {
  GoldWinPanel* panel = OpenGoldWin(12);
  // The event log may already hold entries, so the test counts one more than before and reads the
  // last.
  std::vector<testing::SentEvent> before = EventsNamed("rewardedVideo");
  Choose(Choice::RewardedAd, panel->btn_get, panel->btn_ads);
  const std::vector<testing::SentEvent> reports = EventsNamed("rewardedVideo");
  ASSERT_EQ(reports.size(), before.size() + 1);
  const engine::Analytics::Params& params = reports.back().params;
  ASSERT_GE(params.size(), 2u);
  EXPECT_EQ(params[0], (std::pair<std::string, engine::Analytics::Value>{"from", std::string("GoldWinPanelDouble")}));
  EXPECT_EQ(params[1], (std::pair<std::string, engine::Analytics::Value>{"clicktimes", std::int64_t{12}}));
}

TEST_F(RewardPanelsTest, TheLevelUpPanelShowsTheRowsOfItsUnlockList) {
  struct Case {
    std::string unlockList;
    bool row0, row1, row2, gold, award;
    std::string gift;  // empty: none
  };
  // The gift is the amount at the end of the list, here 5^K. A list without one must leave
  // lis_GoldCount unset rather than zero, and "4,3" or a lone "1" must open a panel with no rows.
  const std::vector<Case> cases = {
      {"1,3,3,5^K", true, true, true, true, false, "5K"}, {"2,2", true, false, false, false, true, ""},
      {"4,3", false, false, false, false, false, ""},     {"1", false, false, false, false, false, ""},
      {"", false, false, false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unlockList);
    LevelUpPanel* panel = OpenLevelUp(c.unlockList);
    EXPECT_EQ(panel->tx_level->text(), "2");
    EXPECT_EQ(panel->go_row_0->activeSelf(), c.row0);
    EXPECT_EQ(panel->go_row_1->activeSelf(), c.row1);
    EXPECT_EQ(panel->go_row_2->activeSelf(), c.row2);
    EXPECT_EQ(panel->go_Gold->activeSelf(), c.gold);
    EXPECT_EQ(panel->go_Award->activeSelf(), c.award);
    EXPECT_EQ(panel->lis_GoldCount.has_value(), !c.gift.empty());
    if (!c.gift.empty()) {
      EXPECT_EQ(panel->tx_gold->text(), c.gift);
      EXPECT_EQ(panel->tx_gold_1->text(), c.gift);
      // Twice the 5K gift, the amount paid for the video.
      EXPECT_EQ(panel->tx_gold_2->text(), "10K");
    }
    if (c.row1) {
      EXPECT_NE(panel->sp_award_icon->sprite(), nullptr) << "the level's icon from the Game atlas";
    }
    // Removes the panel without pressing a button, so nothing is paid; the step lets the removal
    // finish before the next case opens its own.
    panel->DirectDestroy();
    harness_->Step();
  }
}

TEST_F(RewardPanelsTest, TheLevelUpGiftIsPaidOnceByTheButtonThatClosesThePanelWhichThenOpensNoMore) {
  struct Case {
    std::string label;
    std::string unlockList;
    Choice choice;
    std::string paid;
    int videos;
  };
  // The video doubles the gift from 5000 to 10000. Without a gift there is nothing to double, so
  // the same button closes the panel without asking for a video.
  const std::vector<Case> cases = {
      {"back", "1,3,3,5^K", Choice::Get, "5^K", 0},
      {"video", "1,3,3,5^K", Choice::RewardedAd, "10^K", 1},
      {"back without a gift", "2,2", Choice::Get, "0^@", 0},
      {"video button without a gift", "2,2", Choice::RewardedAd, "0^@", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CurrencyController::Run().Lis_SilverBalance = Number("50^@");
    // Set again for each case because closing clears it; otherwise the check that it was cleared
    // would pass without proving anything.
    GameArchives::SetUpLevelExpTemp("2");
    const int videosBefore = native_->CountOf("ShowIncentivizedAdForTag");
    LevelUpPanel* panel = OpenLevelUp(c.unlockList);
    engine::Ref<engine::GameObject> object(panel->gameObject());
    const engine::Ref<engine::Button> back = panel->btn_back;
    Choose(c.choice, panel->btn_back, panel->btn_ads);
    if (back) TapOn(back.get());  // a press during the close pays nothing more
    EXPECT_TRUE(BalanceIsStartPlus(c.paid));
    EXPECT_EQ(native_->CountOf("ShowIncentivizedAdForTag") - videosBefore, c.videos);
    EXPECT_FALSE(GameArchives::GetUpLevelExpTemp()) << "the pending level-up is cleared";
    EXPECT_TRUE(harness_->StepUntil([&] { return !object; }, 2.0));
  }
}

TEST_F(RewardPanelsTest, AFailedLevelUpVideoLeavesThePanelOpenForBack) {
  GameArchives::SetUpLevelExpTemp("2");
  LevelUpPanel* panel = OpenLevelUp("1,3,3,5^K");
  Choose(Choice::RefusedAd, panel->btn_back, panel->btn_ads);
  EXPECT_TRUE(BalanceIsStartPlus("0^@"));
  // The pending level-up has to survive a failed video, as the gift has not been paid yet.
  EXPECT_TRUE(GameArchives::GetUpLevelExpTemp());
  Choose(Choice::Get, panel->btn_back, panel->btn_ads);
  EXPECT_TRUE(BalanceIsStartPlus("5^K"));
}

TEST_F(RewardPanelsTest, TheLevelUpPanelPlaysItsSoundAndReportsTheLevel) {
  // Seven differs from the row's level 2, so swapped event parameters would be noticed.
  ReachLevelIndex(7);
  OpenLevelUp("1,3,3,5^K");
  EXPECT_EQ(scene_->PlaysOf("LevelUp").size(), 1u);
  const std::vector<testing::SentEvent> reports = EventsNamed("LevelUp");
  ASSERT_EQ(reports.size(), 1u);
  const engine::Analytics::Params& params = reports[0].params;
  ASSERT_GE(params.size(), 2u);
  EXPECT_EQ(params[0], (std::pair<std::string, engine::Analytics::Value>{"level", std::int64_t{2}}));
  EXPECT_EQ(params[1], (std::pair<std::string, engine::Analytics::Value>{"gametimes", std::int64_t{7}}));
}

}  // namespace
}  // namespace game
