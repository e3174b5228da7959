// The hall's visitors through a player's visit: they walk, come in at the spawner's pace, carry
// bubbles that give gold or boosts for a video, and the boosts they give keep running.
#include "HallPlay.h"

#include "game/awards/AwardHUD.h"
#include "game/awards/AwardInfoItem.h"
#include "game/awards/Boosts.h"
#include "game/awards/CHHUD.h"
#include "game/awards/GroupPanel.h"
#include "game/exhibition/ExhibitionCharachterControl.h"
#include "game/exhibition/VisitorBubblePanel.h"
#include "game/platform/KivApplication.h"
#include "game/startup/GameSetting.h"
#include "game/startup/StringTemplate.h"
#include "game/ui/PopupTipsPanel.h"

#include "engine/core/Time.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/RemoteSettings.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace game::testing {
namespace {

// Adds to the hall fixture the ways to wait for visitors and their bubbles. The waits step the
// game, so pointers taken before one may have gone stale after it.
class VisitorsPlay : public HallPlay {
 protected:
  ExhibitionCharachterControl* Visitors() {
    ExhibitionCharachterControl* visitors = nullptr;
    Until([&] { return (visitors = ExhibitionCharachterControl::Instance()) != nullptr; }, "the visitors");
    return visitors;
  }

  /// Game times of the spawns over seconds of the visit.
  std::vector<float> SpawnTimes(ExhibitionCharachterControl* visitors, double seconds) {
    // Starts with the spawn time already on record, so the first entry belongs to a spawn from
    // before the watch and only later entries were seen to happen.
    std::vector<float> times{visitors->f_LastCharachterWalk};
    harness->StepUntil(
        [&] {
          // A changed time means a new visitor. The predicate returns false throughout, so
          // StepUntil runs for the full duration and serves as a sampler.
          if (visitors->f_LastCharachterWalk != times.back()) times.push_back(visitors->f_LastCharachterWalk);
          return false;
        },
        seconds);
    return times;
  }

  /// Waits for a shown bubble that the predicate picks.
  CHHUD* Bubble(ExhibitionCharachterControl* visitors, const std::function<bool(CHHUD*)>& pick, double timeout,
                const char* what) {
    // Stays null when the time runs out. The failed expectation below does not stop the test, so
    // callers assert on the pointer before they use it.
    CHHUD* found = nullptr;
    const bool came = harness->StepUntil(
        [&] {
          engine::Transform* panel = visitors->sCHHUDPanel->transform();
          for (int i = 0; i < panel->childCount(); ++i) {
            // Children without a bubble component and bubbles switched off are passed over before
            // the predicate sees them, so a predicate may rely on an active bubble.
            auto* bubble = panel->GetChild(i)->gameObject()->GetComponent<CHHUD>();
            if (bubble != nullptr && bubble->isActiveAndEnabled() && pick(bubble)) {
              found = bubble;
              return true;
            }
          }
          return false;
        },
        timeout);
    EXPECT_TRUE(came) << "no bubble " << what << " came on screen";
    return found;
  }

  /// Waits for a bubble whose button of the offer shows on screen.
  CHHUD* BubbleOffering(ExhibitionCharachterControl* visitors, engine::Ref<engine::Button> CHHUD::*offer) {
    // The offer is a pointer to a member, so one wait serves each kind of button. A button counts
    // as offered only when it has a point on screen that can be tapped.
    return Bubble(
        visitors, [&](CHHUD* bubble) { return PlayerHands::ButtonPoint((bubble->*offer).get()).has_value(); }, 240,
        "with the offer");
  }

  /// The boost a bubble offers and the button that offers it, if it offers one.
  static std::optional<std::pair<const char*, engine::Ref<engine::Button>>> BoostOffer(CHHUD* bubble) {
    // Tried in this order, and the first button with a point on screen wins. The pair carries the
    // boost's name along with the button, so that a test can check the matching timer.
    const std::pair<engine::Ref<engine::Button> CHHUD::*, const char*> offers[] = {
        {&CHHUD::btn_time, Boosts::kDoubleTime},
        {&CHHUD::btn_speed, Boosts::kDoubleSpeed},
        {&CHHUD::btn_earnings, Boosts::kDoubleEarnings}};
    for (const auto& [button, boost] : offers) {
      if (PlayerHands::ButtonPoint((bubble->*button).get())) return std::make_pair(boost, bubble->*button);
    }
    return std::nullopt;
  }

  /// Waits for a bubble offering any boost on screen.
  CHHUD* BoostBubble(ExhibitionCharachterControl* visitors) {
    return Bubble(visitors, [](CHHUD* bubble) { return BoostOffer(bubble).has_value(); }, 600, "offering a boost");
  }
};

// Checks the opening crowd first, then the gaps between spawns without and with the boost.
TEST_F(VisitorsPlay, TheHallOpensWithThreeOrFourVisitorsWalkingAndMoreComeFasterWhileDoubleSpeedRuns) {
  Own({"Award_Vase"});
  OpenHall();
  ExhibitionCharachterControl* visitors = Visitors();
  // A single step, so that the visitors are measured before they have walked 0.1 away from their
  // waypoints.
  harness->Step();
  // The early visitors start at waypoints (each at a different one) and have hardly moved yet.
  const auto early = std::count_if(visitors->lis_Character.begin(), visitors->lis_Character.end(),
                                   [&](const engine::Ref<Character>& visitor) {
                                     return std::any_of(visitors->array_Path.begin(), visitors->array_Path.end(),
                                                        [&](const engine::Vector3& point) {
                                                          return (visitor->transform()->position() - point).magnitude() < 0.1f;
                                                        });
                                   });
  EXPECT_GE(early, 3);
  EXPECT_LE(early, 4);

  struct Case {
    bool boost;
    float minGap, maxGap;
  };
  const float wait = visitors->v2_RandomTime.x;
  // The slack of 0.2 allows for a spawn happening on a frame, a little after its wait is over.
  const float longest = std::max(visitors->v2_RandomTime.y, ExhibitionCharachterControl::kGapMax) + 0.2f;
  // The plain case must come first: the boost set by the second lasts 600 seconds, well beyond the
  // 60 that are sampled, and would speed up a plain case run after it.
  for (const Case& c : {Case{false, wait, longest}, Case{true, ExhibitionCharachterControl::kGapMin, 4.05f}}) {
    SCOPED_TRACE(c.boost);
    if (c.boost) GameArchives::SetRemainingTime(Boosts::kDoubleSpeed, 600);
    const std::vector<float> times = SpawnTimes(visitors, 60);
    ASSERT_GE(times.size(), 8u);
    // Begins at 2 because the gap from times[0] to times[1] started before this case was set up,
    // and in the second case before the boost ran. With eight entries, six gaps are checked.
    for (std::size_t i = 2; i < times.size(); ++i) {
      EXPECT_GE(times[i] - times[i - 1], c.minGap) << i;
      EXPECT_LE(times[i] - times[i - 1], c.maxGap) << i;
    }
  }
}

TEST_F(VisitorsPlay, AGoldBubbleTappedRaisesTheBalanceByItsGiftAndReportsIt) {
  Own({"Award_Vase", "Award_Candle"});
  OpenHall();
  ExhibitionCharachterControl* visitors = Visitors();
  // While DoubleSpeed runs every new bubble is a happy one, with a gift.
  GameArchives::SetRemainingTime(Boosts::kDoubleSpeed, 3600);
  CHHUD* bubble = BubbleOffering(visitors, &CHHUD::btn_gold);
  ASSERT_NE(bubble, nullptr);
  // Taken before the first tap, so that the difference afterwards is the gift alone.
  const LargeNumber before = CurrencyController::GetScientificCount();
  // Bubbles drift with their visitors and may pass over one another: tap until this one gives.
  Until(
      [&] {
        // The bubble's text is empty until it gives, so it doubles as the sign to stop. Waiting
        // for idle hands keeps one tap from starting during another.
        if (!hands->Busy() && bubble->tx_info->text().empty()) hands->TapButton(bubble->btn_gold.get());
        return !bubble->tx_info->text().empty();
      },
      "the gift");
  LargeNumber gift = CurrencyController::GetScientificCount();
  // Subtracts the old balance in place, which leaves the gift: a balance going from 500 to 620
  // leaves 120. It is then compared as text with what the bubble showed.
  CurrencyController::DebitFrom(gift, before);
  EXPECT_GT(LargeNumberController::CompareTheSize(gift, 0), 0);
  EXPECT_EQ(LargeNumberController::ToText(gift), bubble->tx_info->text());
  harness->StepFrames(2);
  const std::vector<nlohmann::json> reports = Events("CHHUDGetGold");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]["params"]["gold"], bubble->tx_info->text());
}

TEST_F(VisitorsPlay, ABoostBubbleWithAWatchedVideoAddsItsSecondsWhichOutliveTheGame) {
  Own({"Award_Vase"});
  OpenHall();
  ExhibitionCharachterControl* visitors = Visitors();
  CHHUD* bubble = BoostBubble(visitors);
  ASSERT_NE(bubble, nullptr);
  // The dereference holds because the wait has just ended on a bubble with an offer and no frame
  // has passed since. Calling BoostOffer later could find nothing.
  const auto [boost, button] = *BoostOffer(bubble);
  // The desktop bridge has a video ready half of the time: the bubble keeps its offer until one is.
  engine::Ref<CHHUD> offered(bubble);
  // Twelve taps make a run without a video unlikely: at one chance in two, and with independent
  // draws, 1 in 4096.
  int taps = 0;
  while (!Boosts::IsRunning(boost) && taps < 12) {
    // The reference is tested as well as the button, because the bubble may have been destroyed
    // during the frames stepped since the last tap.
    ASSERT_TRUE(offered && PlayerHands::ButtonPoint(button.get())) << "a refused offer stays";
    hands->TapButton(button.get());
    harness->StepFrames(4);
    ++taps;
  }
  ASSERT_TRUE(Boosts::IsRunning(boost)) << "no video came in " << taps << " taps";
  EXPECT_EQ(Boosts::SecondsLeft(boost), Boosts::AdSeconds(boost));
  harness->StepFor(1);
  EXPECT_FALSE(offered && offered->gameObject()->activeSelf()) << "an earned boost dismisses the bubble";
  const std::vector<nlohmann::json> videos = Events("rewardedVideo");
  ASSERT_FALSE(videos.empty());
  EXPECT_EQ(videos.back()["params"]["from"], boost);

  LeaveHall();
  RestartGame(10);
  // Only the ten seconds passed to RestartGame are taken off. The second stepped above and the way
  // out of the hall are not, so the expected value also states that stepped frames do not use up
  // the boost.
  EXPECT_EQ(Boosts::SecondsLeft(boost), Boosts::AdSeconds(boost) - 10) << "the boost ran on while the game was closed";
}

TEST_F(VisitorsPlay, WithoutAVideoReadyABoostOfferGrantsNothingShowsTheTipAndStays) {
  Own({"Award_Vase"});
  OpenHall();
  // The platform switches advertisements off.
  KivApplication::Find()->CanAdsByRemote = false;
  ExhibitionCharachterControl* visitors = Visitors();
  CHHUD* bubble = BoostBubble(visitors);
  ASSERT_NE(bubble, nullptr);
  const auto [boost, button] = *BoostOffer(bubble);
  Until(
      [&] {
        // Taps only while no tip is open, and again if a tap missed the drifting bubble. The wait
        // ends with the tip still up, so that its text can be read below.
        if (!hands->Busy() && PopupTipsPanel::Current() == nullptr) hands->TapButton(button.get());
        return PopupTipsPanel::Current() != nullptr;
      },
      "the tip");
  EXPECT_FALSE(Boosts::IsRunning(boost));
  EXPECT_TRUE(bubble->gameObject()->activeSelf());
  EXPECT_TRUE(PlayerHands::ButtonPoint(button.get()).has_value()) << "the offer stays";
  PopupTipsPanel* tip = PopupTipsPanel::Current();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->text(),
            StringTemplate::Tem("@1050")->text);
}

TEST_F(VisitorsPlay, ADoubleTimeThatStartsShakesEveryShownExhibitAtOnceAndAnExtensionDoesNot) {
  Own({"Award_Vase", "Award_Candle", "Award_Teacup", "Award_Lantern", "Award_Clock", "Award_Globe"});
  AwardControl* hall = OpenHall();
  Until([&] { return !hall->b_BanTouch; }, "the end of the tour");
  harness->StepFor(3);
  ExhibitionCharachterControl* visitors = Visitors();
  GameSetting& setting = GameSetting::Get();
  // Every bubble from now on offers DoubleTime.
  setting.i_RandomHappy = setting.i_RandomAnger = 0;
  setting.i_RandomTime = 100;
  std::vector<const AwardEarnings*> shown;
  for (const char* model : {"Award_Vase", "Award_Candle", "Award_Teacup", "Award_Lantern", "Award_Clock", "Award_Globe"}) {
    shown.push_back(Exhibit(hall, model));
  }
  // Counts the exhibits in the shake state at this very moment, so when it is called decides the
  // result.
  const auto shaking = [&] {
    return std::count_if(shown.begin(), shown.end(),
                         [](const AwardEarnings* e) { return InState(e, "shake"); });
  };
  // The order matters: the first pass starts the boost and leaves it running, which makes the
  // grant in the second pass an extension.
  for (const bool running : {false, true}) {
    SCOPED_TRACE(running);
    CHHUD* bubble = BubbleOffering(visitors, &CHHUD::btn_time);
    ASSERT_NE(bubble, nullptr);
    const int before = Boosts::SecondsLeft(Boosts::kDoubleTime);
    for (int taps = 0; taps < 12 && Boosts::SecondsLeft(Boosts::kDoubleTime) <= before; ++taps) {
      // A bubble may leave the screen or lose its offer between taps. The loop then ends and the
      // assertion after it reports that no seconds were added.
      if (!PlayerHands::ButtonPoint(bubble->btn_time.get())) break;
      hands->TapButton(bubble->btn_time.get());
      // The grant comes in the frame of the tap; the exhibits are looked at before they animate.
      harness->StepUntil([&] { return Boosts::SecondsLeft(Boosts::kDoubleTime) > before; }, 0.2);
    }
    ASSERT_GT(Boosts::SecondsLeft(Boosts::kDoubleTime), before);
    // Some exhibits may be shaking on their own account, so the check is that not all of them are,
    // rather than that none is.
    if (running) {
      EXPECT_LT(shaking(), static_cast<long>(shown.size())) << "an extension leaves the exhibits to their own pace";
    } else {
      EXPECT_EQ(shaking(), static_cast<long>(shown.size())) << "the hall shakes at once";
      // Each exhibit then shakes at its own random pace.
      harness->StepFor(6);
    }
  }
}

TEST_F(VisitorsPlay, WhileDoubleTimeRunsAnExhibitsLabelPopsTwiceItsEarningsInTheLargerFont) {
  Own({"Award_Vase"});
  AwardControl* hall = OpenHall();
  ASSERT_NE(hall, nullptr);
  Until([&] { return !hall->b_BanTouch; }, "the end of the tour");
  const AwardEarnings* vase = Exhibit(hall, "Award_Vase");
  ASSERT_TRUE(vase != nullptr && vase->sAwardHUD && vase->sAwardHUD->tx_Earnings);
  engine::Text* label = vase->sAwardHUD->tx_Earnings.get();
  const LargeNumber rate = GameArchives::GetAwardRealTimeEarnings(vase->s_AwardTempKey);
  struct Case {
    bool doubleTime;
    float times;
    int fontSize;
  };
  // The third case repeats the first, to show that amount and font go back once the boost is over.
  for (const Case& c : {Case{false, 1, 45}, Case{true, 2, 60}, Case{false, 1, 45}}) {
    SCOPED_TRACE(c.doubleTime);
    if (c.doubleTime) {
      GameArchives::SetRemainingTime(Boosts::kDoubleTime, 600);
    } else {
      // The boost's remaining time is kept under its name followed by "_time", so deleting that
      // key ends the boost without waiting it out.
      engine::PlayerPrefs::DeleteKey(std::string(Boosts::kDoubleTime) + "_time");
    }
    // The label shows what it popped last; the next shake pops it anew.
    label->SetText("");
    Until([&] { return !label->text().empty(); }, "the label's pop", 10);
    EXPECT_EQ(label->text(), "+" + LargeNumberController::ToText(LargeNumberController::Multiplication(rate, c.times)));
    EXPECT_EQ(label->fontSize(), c.fontSize);
  }
}

TEST_F(VisitorsPlay, WhileDoubleEarningsRunsTheGroupPanelShowsTheCapacityAndEachRowsEarningsDoubled) {
  Own({"Award_Vase"});
  AwardControl* hall = OpenHall();
  ASSERT_NE(hall, nullptr);
  Until([&] { return !hall->b_BanTouch; }, "the end of the tour");
  Settle(hall);
  const AwardGroup& cabinet = hall->lis_AwardArea[0].lis_AwardGroup[0];
  // Aims 1.2 above the group's origin. The assertion then makes sure that this screen point hits
  // the cabinet's own collider, so that a later failure is about the panel and not about a tap on
  // something else.
  const auto point = PlayerHands::WorldPoint(cabinet.go_Group->transform()->position() + engine::Vector3(0, 1.2f, 0));
  ASSERT_TRUE(point && PlayerHands::HitsCollider(*point, cabinet.go_Group.get()));
  harness->Tap(point->x, point->y);
  GroupPanel* panel = nullptr;
  // An open panel is not enough: its rows are read below, so the wait goes on until the list is
  // filled.
  Until([&] { return (panel = Open<GroupPanel>()) != nullptr && !panel->lis_Item.empty(); }, "the group panel");
  ASSERT_EQ(panel->lis_Item.size(), 1u);
  const AwardEarnings* vase = Exhibit(hall, "Award_Vase");
  const LargeNumber rate = GameArchives::GetAwardRealTimeEarnings(vase->s_AwardTempKey);
  // The capacity is the rate times the longest earning time. For example, a rate of 3 and a time
  // of 100 give 300, shown as 600 while the boost runs.
  const LargeNumber capacity =
      LargeNumberController::Multiplication(rate, static_cast<float>(GameSetting::Get().i_MaxEarningsTime));
  struct Case {
    bool doubleEarnings;
    float times;
    int panelFont, rowFont;
  };
  // Doubled first and plain second, with the panel left open, so the second case shows that an
  // open panel returns to its normal amounts, fonts and colours.
  for (const Case& c : {Case{true, 2, 40, 40}, Case{false, 1, 29, 23}}) {
    SCOPED_TRACE(c.doubleEarnings);
    if (c.doubleEarnings) {
      GameArchives::SetRemainingTime(Boosts::kDoubleEarnings, 600);
    } else {
      engine::PlayerPrefs::DeleteKey(std::string(Boosts::kDoubleEarnings) + "_time");
    }
    harness->StepFor(1.1);  // both refresh once a second
    const std::string shown = panel->tx_earnings->text();
    const std::string held = LargeNumberController::ToText(LargeNumberController::Multiplication(capacity, c.times));
    // Only the end of the text is fixed, since the amount held so far may stand before it.
    // Including the separator keeps a capacity of 200 from matching a text that ends in 1200.
    EXPECT_TRUE(shown.ends_with(":" + held) || shown.ends_with("/" + held)) << shown << " for a capacity of " << held;
    EXPECT_EQ(panel->tx_earnings->fontSize(), c.panelFont);
    EXPECT_EQ(panel->tx_earnings->color(), c.doubleEarnings ? panel->color_X2 : panel->color_X1);
    const AwardInfoItem* row = panel->lis_Item[0].get();
    EXPECT_EQ(row->tx_earnings->text(), LargeNumberController::ToText(LargeNumberController::Multiplication(rate, c.times)));
    EXPECT_EQ(row->tx_earnings->fontSize(), c.rowFont);
    EXPECT_EQ(row->tx_earnings->color(), c.doubleEarnings ? row->color_X2 : row->color_X1);
  }
}

}  // namespace
}  // namespace game::testing
