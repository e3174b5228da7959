/*
 * Tests the timed boosts from the bubbles that offer them to the places that show them: the
 * indicator, the panel and the music. A test fixes the mood of a bubble through the thresholds,
 * taps its offer and answers the advertisement through the recording native side, then reads the
 * boost's time left. That time is kept under a stored key for each boost and runs on the wall
 * clock, which tests move by hand, while stepping frames lets the interface catch up. The last
 * tests cover the picture digits and the earnings popups.
 */
#include "AwardsFixture.h"

#include "game/awards/Boosts.h"
#include "game/awards/BtnDouble.h"
#include "game/awards/BuffPanel.h"
#include "game/awards/CHHUD.h"
#include "game/awards/CHHUDPanel.h"
#include "game/interface/HomePopupEarning.h"
#include "game/interface/ScoreDigits.h"
#include "game/interface/WidgetTypes.h"
#include "game/platform/KivApplication.h"
#include "game/sound/SampleSound2D.h"
#include "game/sound/Sound2D.h"
#include "game/startup/GameSetting.h"
#include "game/startup/StringTemplate.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

class BoostsTest : public testing::AwardsFixture {
 protected:
  void SetUp() override {
    AwardsFixture::SetUp();
    RegisterWidgetTypes();
    engine::RegisterAudioTypes();
    // The defaults of the record: 30 s per advertisement, gifts of 1 to 3 s of earnings.
    GameSetting* s = &GameSetting::Get();
    // GameSetting::Get() is shared by the whole process, so values written by another test would
    // still be there. A newly built record supplies the defaults.
    const GameSetting defaults;
    s->i_DoubleTime = defaults.i_DoubleTime;
    s->i_DoubleSpeed = defaults.i_DoubleSpeed;
    s->i_DoubleEarnings = defaults.i_DoubleEarnings;
    s->v2_ExhibitionRandom = defaults.v2_ExhibitionRandom;
  }
  void TearDown() override {
    // Developer mode is static too, and left on it would let the boost keys act in later tests.
    KivApplication::s_DevMode = false;
    AwardsFixture::TearDown();
  }

  // The thresholds are cumulative upper bounds, checked in order. With {10, 20, 30, 40, 50} a roll
  // of 0 to 9 is happy, 10 to 19 anger, and 50 or more gives no mood.
  static void SetThresholds(const std::array<int, 5>& t) {
    GameSetting* s = &GameSetting::Get();
    s->i_RandomHappy = t[0];
    s->i_RandomAnger = t[1];
    s->i_RandomTime = t[2];
    s->i_RandomSpeed = t[3];
    s->i_RandomEarnings = t[4];
  }

  /// A bubble of the mood at place 0 to 4 of the thresholds (every roll falls into that mood).
  CHHUD* Bubble(std::size_t mood) {
    // Places before the mood stay at 0, which no roll is below, and the rest are 100, which every
    // roll is below. Mood 2 gives {0, 0, 100, 100, 100}, so the third place takes every roll. Mood
    // 5 leaves all at 0, so the bubble has no mood.
    std::array<int, 5> thresholds{};
    for (std::size_t i = mood; i < thresholds.size(); ++i) thresholds[i] = 100;
    SetThresholds(thresholds);
    // One panel serves all bubbles of a test and is created on first use.
    if (!panel_) {
      panel_ = PanelManager::Instance()->Create<CHHUDPanel>(CHHUDPanel::kTemplatePath, scene_->canvas);
    }
    engine::GameObject* head = engine::GameObject::Create("Head");
    CHHUD* bubble = panel_->CreateCHHUD(head->transform());
    EXPECT_NE(bubble, nullptr) << LogText();
    // Without Tager the bubble no longer moves by itself and stays at the position set next.
    bubble->Tager.reset();
    // The bubble sits in the middle of the screen, where a finger can reach it.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(bubble->transform())) rect->SetAnchoredPosition({540, 860});
    harness_->StepFrames(3);
    return bubble;
  }

  /// Taps the middle of a control, as a finger would.
  void Press(const engine::Component* control) {
    // Works from world corners instead of the anchored position, so the control may be anchored or
    // nested in any way under its canvas.
    auto* rect = dynamic_cast<engine::RectTransform*>(control->transform());
    ASSERT_NE(rect, nullptr);
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonally opposite, so half their sum is the middle. The canvas then
    // turns it into the screen point the harness taps.
    const engine::Vector2 at =
        control->gameObject()->GetComponentInParent<engine::Canvas>()->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    harness_->Tap(at.x, at.y);
    harness_->StepFrames(2);
  }

  // An unset reference counts as not shown, and so does a button that is active itself but lies
  // under an inactive parent.
  static bool Shown(const engine::Ref<engine::Button>& button) {
    return button && button->gameObject()->activeInHierarchy();
  }

  /// Taps the bubble's offer and answers the advertisement with result.
  void TakeOffer(const engine::Ref<engine::Button>& offer, const std::optional<std::string>& result) {
    ASSERT_TRUE(Shown(offer));
    // The tap is passed in as a function because WatchRewarded must first report a video as
    // available. It then sends the shown, result and hidden callbacks in that order.
    WatchRewarded([&] { Press(offer.get()); }, result);
  }

  /// The open panel of a type, or nullptr.
  template <class T>
  static T* Open() {
    for (T* panel : FindLoadedComponents<T>()) {
      // A closed panel may still be loaded, so only an active and enabled one counts as open.
      if (panel->isActiveAndEnabled()) return panel;
    }
    return nullptr;
  }

  engine::Ref<CHHUDPanel> panel_;
  /// Stops every boost.
  static void EndBoosts() {
    // Deleting the stored time is enough, since a boost without one has no seconds left.
    for (const char* boost : Boosts::kNames) engine::PlayerPrefs::DeleteKey(std::string(boost) + "_time");
  }
};

TEST_F(BoostsTest, EachBubbleShowsTheOfferOfItsMood) {
  struct Case {
    std::size_t mood;
    std::string flag;
    engine::Ref<engine::Button> CHHUD::*offer;
  };
  // A null offer stands for a mood without a button. Place 5 lies past the last threshold and
  // stands for no mood at all.
  const std::vector<Case> cases = {
      {0, CHHUD::kHappy, &CHHUD::btn_gold},   {1, CHHUD::kAnger, nullptr},
      {2, CHHUD::kTime, &CHHUD::btn_time},    {3, CHHUD::kSpeed, &CHHUD::btn_speed},
      {4, CHHUD::kEarnings, &CHHUD::btn_earnings}, {5, "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mood);
    CHHUD* bubble = Bubble(c.mood);
    EXPECT_EQ(bubble->mood(), c.flag);
    for (const char* flag : {CHHUD::kHappy, CHHUD::kAnger, CHHUD::kTime, CHHUD::kSpeed, CHHUD::kEarnings}) {
      // Checks all five flags, so a mood that also left another flag set would fail.
      EXPECT_EQ(bubble->an_Animator->GetBool(flag), c.flag == flag) << flag;
    }
    for (auto offer : {&CHHUD::btn_gold, &CHHUD::btn_time, &CHHUD::btn_speed, &CHHUD::btn_earnings}) {
      // Only the expected button may show. For a null offer the comparison is false for all four,
      // so none may.
      EXPECT_EQ(Shown(bubble->*offer), offer == c.offer);
    }
  }
}

TEST_F(BoostsTest, WhileDoubleSpeedRunsEveryNewBubbleIsHappyWhateverTheRoll) {
  SetThresholds({10, 20, 30, 40, 50});
  // The rolls sit on the edges of the ranges: 29 is still below the third threshold of 30, while
  // 30 itself already belongs to the fourth.
  const std::vector<std::pair<int, std::string>> rolls = {
      {0, CHHUD::kHappy}, {10, CHHUD::kAnger}, {29, CHHUD::kTime}, {30, CHHUD::kSpeed}, {49, CHHUD::kEarnings},
      {50, ""},           {99, ""}};
  for (const auto& [roll, mood] : rolls) EXPECT_EQ(CHHUD::MoodFor(roll), mood) << roll;
  GameArchives::SetRemainingTime(Boosts::kDoubleSpeed, 30);
  for (const auto& [roll, mood] : rolls) EXPECT_EQ(CHHUD::MoodFor(roll), CHHUD::kHappy) << roll;
  // The thresholds alone would give DoubleEarnings for every roll here, so happy can only come
  // from the running boost.
  EXPECT_EQ(Bubble(4)->mood(), CHHUD::kHappy) << "a bubble that would offer DoubleEarnings";
}

TEST_F(BoostsTest, EachEarnedAdvertisementStacksItsSecondsOnTheBoostsTimeLeft) {
  struct Case {
    std::size_t mood;
    const char* boost;
    double gap;   // seconds between the two advertisements
    int left;     // seconds left right after the second
  };
  // Each advertisement adds 30 s to what is left. After a gap of 10 s that is 30 - 10 + 30 = 50,
  // and without a gap 60. After 45 s nothing is left, and the missing 15 s are not taken from the
  // new 30.
  const std::vector<Case> cases = {
      {4, Boosts::kDoubleEarnings, 10, 50},
      {2, Boosts::kDoubleTime, 0, 60},
      {3, Boosts::kDoubleSpeed, 45, 30},  // the first had run out: the second starts afresh
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boost);
    for (int ad = 0; ad < 2; ++ad) {
      // Only the wall clock moves the boost's time. The frames stepped while the advertisement
      // plays do not shorten it, which is why the totals can be compared exactly.
      if (ad == 1) harness_->AdvanceWallClock(c.gap);
      CHHUD* bubble = Bubble(c.mood);
      const engine::Ref<engine::Button> offer = c.mood == 2 ? bubble->btn_time : c.mood == 3 ? bubble->btn_speed
                                                                                              : bubble->btn_earnings;
      TakeOffer(offer, "callback_didCompleteAdWithTag");
      EXPECT_FALSE(bubble->gameObject()->activeSelf()) << "an earned boost dismisses the bubble";
    }
    EXPECT_EQ(Boosts::SecondsLeft(c.boost), c.left);
    const std::vector<testing::SentEvent> reports = EventsNamed("rewardedVideo");
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().params[0], (engine::Analytics::Params::value_type{"from", std::string(c.boost)}));
  }
}

TEST_F(BoostsTest, AnOfferWithoutAnEarnedAdvertisementGrantsNothingAndStays) {
  struct Case {
    std::string label;
    bool ready;
    std::optional<std::string> result;
    bool tip;
  };
  // Only a missing video brings up the tip. One that was shown but not completed ends without a
  // message.
  const std::vector<Case> cases = {
      {"no video ready", false, std::nullopt, true},
      {"refused", true, "callback_didFailToCompleteAdWithTag", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CHHUD* bubble = Bubble(3);
    if (c.ready) {
      TakeOffer(bubble->btn_speed, c.result);
    } else {
      native_->AnswerBool("IsIncentivizedAdAvailableForTag", false);
      Press(bubble->btn_speed.get());
      // No callback will arrive in this case, so a second of frames gives the tip time to appear.
      harness_->StepFor(1);
    }
    EXPECT_FALSE(Boosts::IsRunning(Boosts::kDoubleSpeed));
    EXPECT_TRUE(bubble->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(bubble->btn_speed)) << "the offer stays";
    EXPECT_EQ(TipText().has_value(), c.tip);
    if (c.tip) {
      EXPECT_EQ(*TipText(), StringTemplate::Tem("@1050")->text);
    }
  }
}

TEST_F(BoostsTest, TheGoldGiftPaysOneToThreeSecondsOfTheHallsEarningsAndReportsIt) {
  // One to three seconds at 100 give 100 to 300. With the starting balance of 50 that makes the
  // limits of 150 and 350 below.
  GameArchives::Run().lis_Earnings = Number("100^@");
  CHHUD* bubble = Bubble(0);
  Press(bubble->btn_gold.get());
  const LargeNumber& balance = CurrencyController::GetScientificCount();
  EXPECT_GE(LargeNumberController::CompareTheSize(balance, Number("150^@")), 0);
  EXPECT_LE(LargeNumberController::CompareTheSize(balance, Number("350^@")), 0);
  const std::vector<testing::SentEvent> gifts = EventsNamed("CHHUDGetGold");
  ASSERT_EQ(gifts.size(), 1u);
  // The event must carry the same text as the bubble's label, so the amount reported is the amount
  // the player saw.
  EXPECT_EQ(gifts[0].params[0], (engine::Analytics::Params::value_type{"gold", bubble->tx_info->text()}));
  EXPECT_FALSE(bubble->btn_gold->interactable()) << "one gift per bubble";
  EXPECT_FALSE(bubble->Tager) << "the bubble stays where it is while the coins fly";
  // The two waits lie on either side of half a second: the bubble is still there after about 0.4 s
  // and gone after about 0.6 s.
  harness_->StepFor(0.4);
  EXPECT_TRUE(bubble->gameObject()->activeSelf());
  harness_->StepFor(0.2);
  EXPECT_FALSE(bubble->gameObject()->activeSelf()) << "gone half a second after the gift";
}

// A boost indicator as the hall's interface holds it: a button with one object per multiplier.
BtnDouble* MakeIndicator(engine::Transform* canvas) {
  engine::GameObject* object = engine::GameObject::CreateWith<engine::RectTransform>("BtnDouble", canvas);
  static_cast<engine::RectTransform*>(object->transform())->SetSizeDelta({160, 160});
  object->AddComponent<engine::Image>();
  object->AddComponent<engine::Button>();
  auto* indicator = object->AddComponent<BtnDouble>();
  // The four objects are set before the caller steps a frame, so the indicator's first update
  // finds them all.
  for (auto field : {&BtnDouble::go_X0, &BtnDouble::go_X2, &BtnDouble::go_X4, &BtnDouble::go_X6}) {
    indicator->*field = engine::GameObject::CreateWith<engine::RectTransform>("X", object->transform());
  }
  return indicator;
}

TEST_F(BoostsTest, TheIndicatorAndThePanelShowTheCombinedMultiplierAndOneRowPerRunningBoost) {
  struct Case {
    std::vector<const char*> running;
    engine::Ref<engine::GameObject> BtnDouble::*indicatorShows;
    engine::Ref<engine::GameObject> BuffPanel::*panelShows;
  };
  // Every running boost adds two to the multiplier: one gives 2, two give 4 and three give 6, not
  // the 8 that multiplying them would give.
  const std::vector<Case> cases = {
      {{}, &BtnDouble::go_X0, &BuffPanel::go_X0},
      {{Boosts::kDoubleSpeed}, &BtnDouble::go_X2, &BuffPanel::go_X2},
      {{Boosts::kDoubleTime, Boosts::kDoubleEarnings}, &BtnDouble::go_X4, &BuffPanel::go_X4},
      {{Boosts::kDoubleTime, Boosts::kDoubleSpeed, Boosts::kDoubleEarnings}, &BtnDouble::go_X6, &BuffPanel::go_X6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.running.size());
    EndBoosts();
    // Just over an hour, so that the panel's text also shows that hours are dropped.
    for (const char* boost : c.running) GameArchives::SetRemainingTime(boost, 3700.4);
    BtnDouble* indicator = MakeIndicator(scene_->canvas);
    harness_->Step();
    for (auto x : {&BtnDouble::go_X0, &BtnDouble::go_X2, &BtnDouble::go_X4, &BtnDouble::go_X6}) {
      EXPECT_EQ((indicator->*x)->activeSelf(), x == c.indicatorShows);
    }
    Press(indicator);
    BuffPanel* panel = nullptr;
    // The condition stores the panel as it finds it, so the pointer is ready to use as soon as the
    // wait succeeds.
    ASSERT_TRUE(harness_->StepUntil([&] { return (panel = Open<BuffPanel>()) != nullptr; }, 2)) << LogText();
    harness_->Step();
    for (auto x : {&BuffPanel::go_X0, &BuffPanel::go_X2, &BuffPanel::go_X4, &BuffPanel::go_X6}) {
      EXPECT_EQ((panel->*x)->activeSelf(), x == c.panelShows);
    }
    const std::vector<std::pair<const char*, engine::Ref<engine::GameObject> BuffPanel::*>> rows = {
        {Boosts::kDoubleTime, &BuffPanel::go_time},
        {Boosts::kDoubleSpeed, &BuffPanel::go_speed},
        {Boosts::kDoubleEarnings, &BuffPanel::go_earnings}};
    for (const auto& [boost, row] : rows) {
      // std::find compares the pointers here, not the characters. That works because both lists
      // take their names from the same Boosts constants.
      const bool running = std::find(c.running.begin(), c.running.end(), boost) != c.running.end();
      EXPECT_EQ((panel->*row)->activeSelf(), running) << boost;
    }
    // The only case with one boost runs DoubleSpeed, so the time row reads 00:00. The larger cases
    // include DoubleTime, whose 3700 s read as 01:40 without the hour.
    if (!c.running.empty()) EXPECT_EQ(panel->tx_time->text(), c.running.size() == 1 ? "00:00" : "01:40");
    Press(panel->btn_back.get());
    harness_->StepFor(0.5);
    EXPECT_EQ(Open<BuffPanel>(), nullptr) << "the back button closes the panel";
    // Removed before the next case so that its tap cannot land on this indicator, which lies at
    // the same place.
    engine::Object::Destroy(indicator->gameObject());
    harness_->Step();
  }
}

TEST_F(BoostsTest, ThePanelCountsTheTimeLeftDownOnceASecond) {
  GameArchives::SetRemainingTime(Boosts::kDoubleEarnings, 65);
  BuffPanel* panel = PanelManager::Instance()->Create<BuffPanel>(BuffPanel::kTemplatePath, scene_->canvas);
  harness_->Step();
  EXPECT_EQ(panel->tx_earnings->text(), "01:05");
  // 65 - 6 = 59 s are left. The stepping that follows does not use up boost time and only lets the
  // panel's once-a-second refresh come round.
  harness_->AdvanceWallClock(6);
  harness_->StepFor(1.05);
  EXPECT_EQ(panel->tx_earnings->text(), "00:59");
  // Another 60 s pass the remaining 59, so the boost is over and the panel must fall back to its
  // display without a multiplier.
  harness_->AdvanceWallClock(60);
  harness_->StepFor(1.05);
  EXPECT_FALSE(panel->go_earnings->activeSelf()) << "a boost that ran out loses its row";
  EXPECT_TRUE(panel->go_X0->activeSelf());
}

TEST_F(BoostsTest, TimesLeftReadAsMinutesAndSecondsWithoutTheHours) {
  // 605 s are 10 minutes and 5 seconds. 3599 is the last value before the text starts again from
  // zero, and 3700 - 3600 = 100 s read as 01:40.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "00:00"}, {9, "00:09"}, {59, "00:59"}, {60, "01:00"}, {605, "10:05"}, {3599, "59:59"}, {3700, "01:40"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(Boosts::TimeText(seconds), text) << seconds;
}

TEST_F(BoostsTest, TheMusicPlaysFasterWhileDoubleSpeedRunsAndLeavesTheHallAtItsNormalPitch) {
  engine::GameObject::Create("SoundPlayer")->AddComponent<Sound2D>();
  SampleSound2D::PlayBackground("bgm", 0);
  engine::AudioSource* music = SampleSound2D::GetBackground();
  ASSERT_NE(music, nullptr);
  BtnDouble* indicator = MakeIndicator(scene_->canvas);
  harness_->Step();
  EXPECT_FLOAT_EQ(music->pitch(), 1.0f);
  GameArchives::SetRemainingTime(Boosts::kDoubleSpeed, 5);
  // Just over a second, so that a check made once a second has run before the pitch is read.
  harness_->StepFor(1.05);
  EXPECT_FLOAT_EQ(music->pitch(), BtnDouble::kFastPitch);
  harness_->AdvanceWallClock(6);
  harness_->StepFor(1.05);
  EXPECT_FLOAT_EQ(music->pitch(), 1.0f) << "back to normal when the boost ends";
  // The boost is started again and still has time left when the indicator is destroyed, so it is
  // the removal that must restore the pitch, not the end of the boost.
  GameArchives::SetRemainingTime(Boosts::kDoubleSpeed, 30);
  harness_->StepFor(1.05);
  engine::Object::Destroy(indicator->gameObject());
  harness_->Step();
  EXPECT_FLOAT_EQ(music->pitch(), 1.0f) << "the game scene's music is not sped up";
}

TEST_F(BoostsTest, TheBoostKeysActOnlyInDeveloperMode) {
  MakeIndicator(scene_->canvas);
  harness_->Step();
  // The run without developer mode shows that the same keys and touches do nothing, so the times
  // in the second run come from the mode.
  for (const bool dev : {false, true}) {
    SCOPED_TRACE(dev);
    EndBoosts();
    KivApplication::s_DevMode = dev;
    // The three keys start one boost each, as every boost has a single batch of 30 s afterwards.
    for (const char* key : {"t", "y", "u"}) {
      harness_->TapKey(key);
      harness_->Step();
    }
    const int seconds = dev ? 30 : 0;
    EXPECT_EQ(Boosts::SecondsLeft(Boosts::kDoubleTime), seconds);
    EXPECT_EQ(Boosts::SecondsLeft(Boosts::kDoubleSpeed), seconds);
    EXPECT_EQ(Boosts::SecondsLeft(Boosts::kDoubleEarnings), seconds);
    // The touch stays down over both frames below. Each frame adds 30 s to every boost, taking
    // them from 30 to 60 and then to 90.
    harness_->Touches(5);
    harness_->Step();
    EXPECT_EQ(Boosts::SecondsLeft(Boosts::kDoubleEarnings), dev ? 60 : 0) << "five fingers add a batch";
    harness_->Step();
    EXPECT_EQ(Boosts::SecondsLeft(Boosts::kDoubleSpeed), dev ? 90 : 0) << "and another in each frame they are held";
    // The fingers are lifted before the next round, which would otherwise begin with them still
    // held.
    harness_->Touches(0);
    harness_->StepFrames(2);
  }
}

TEST_F(BoostsTest, TheScoreDigitsShowEachCharacterAsAPictureCentredInTheirRectangle) {
  struct Case {
    std::string text;
    std::vector<std::string> sprites;
  };
  // The longest text comes first, so the shorter ones after it have spare glyphs to hide. The '-'
  // has no picture and is left out, so "3-4" shows two glyphs.
  const std::vector<Case> cases = {
      {"12:05", {"num_1", "num_2", "num_colon", "num_0", "num_5"}},
      {"7", {"num_7"}},
      {"3-4", {"num_3", "num_4"}},
      {"", {}},
  };
  BuffPanel* panel = PanelManager::Instance()->Create<BuffPanel>(BuffPanel::kTemplatePath, scene_->canvas);
  harness_->Step();
  ScoreDigits* digits = panel->tx_time.get();
  const float height = static_cast<engine::RectTransform*>(digits->transform())->rect().height;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    digits->SetText(c.text);
    const std::vector<engine::Image*> glyphs = digits->Glyphs();
    ASSERT_EQ(glyphs.size(), c.sprites.size());
    float left = 0, right = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      EXPECT_EQ(glyphs[i]->sprite()->name(), c.sprites[i]);
      EXPECT_TRUE(glyphs[i]->gameObject()->activeSelf());
      const auto* rect = static_cast<engine::RectTransform*>(glyphs[i]->transform());
      EXPECT_FLOAT_EQ(rect->sizeDelta().y, height);
      // Takes the left edge of the first glyph and, below, the right edge of the last. The row is
      // centred when they lie equally far from zero, and an empty text leaves both at zero.
      if (i == 0) left = rect->anchoredPosition().x - rect->sizeDelta().x / 2;
      right = rect->anchoredPosition().x + rect->sizeDelta().x / 2;
    }
    EXPECT_NEAR(left, -right, 1e-3f) << "centred";
    std::size_t shown = 0;
    for (int i = 0; i < digits->transform()->childCount(); ++i) {
      // Counts the active children, since glyph objects from a longer text are kept and switched
      // off. Glyphs() alone would not show one that was left visible.
      shown += digits->transform()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, c.sprites.size()) << "glyphs of a longer text before are hidden";
  }
  EXPECT_TRUE(harness_->LogContains("no digit picture for '-'"));
}

TEST_F(BoostsTest, HomePopupsShowTheirRanksEarningsOneAfterAnotherAndHideWithoutEarnings) {
  GameArchives::Run().lis_EarningsA = Number("12^@");
  GameArchives::Run().str_EarningsA = "12";
  GameArchives::Run().lis_EarningsB = LargeNumberController::Create();
  GameArchives::Run().lis_EarningsC = Number("3^K");
  GameArchives::Run().str_EarningsC = "3K";
  // The offset is static and may already have grown in an earlier test, so everything below is
  // measured from this value.
  const float before = HomePopupEarning::f_dtime();
  std::vector<HomePopupEarning*> popups;
  for (auto rank : {HomePopupEarning::EarningRank::A, HomePopupEarning::EarningRank::B,
                    HomePopupEarning::EarningRank::C}) {
    engine::GameObject* object = engine::GameObject::CreateWith<engine::RectTransform>("Popup", scene_->canvas);
    auto* animator = object->AddComponent<engine::Animator>();
    // The animator starts disabled. The popup enables it when its turn comes, which is what the
    // test watches.
    animator->SetEnabled(false);
    auto* popup = object->AddComponent<HomePopupEarning>();
    popup->em_EarningRank = rank;
    popup->an_Popup = animator;
    popup->tx_Popup = object->AddComponent<engine::Text>();
    popups.push_back(popup);
  }
  harness_->Step();
  EXPECT_FALSE(popups[1]->gameObject()->activeSelf()) << "rank B earns nothing";
  EXPECT_EQ(popups[0]->tx_Popup->text(), "+12");
  EXPECT_EQ(popups[2]->tx_Popup->text(), "+3K");
  // Two popups with earnings add 0.2 s each. The hidden one adds nothing, so rank C follows rank A
  // directly.
  EXPECT_FLOAT_EQ(HomePopupEarning::f_dtime(), before + 0.4f) << "the offset grows and is never reset";
  // Rank A is due at the old offset and rank C 0.2 s later. Stopping 0.1 s past the first falls
  // between the two, and the next 0.2 s pass the second.
  harness_->StepFor(before + 0.1);
  EXPECT_TRUE(popups[0]->an_Popup->enabled());
  EXPECT_FALSE(popups[2]->an_Popup->enabled());
  harness_->StepFor(0.2);
  EXPECT_TRUE(popups[2]->an_Popup->enabled()) << "0.2 s after the first";
}

}  // namespace
}  // namespace game
