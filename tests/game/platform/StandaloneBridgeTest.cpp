/*
 * Tests the desktop implementation of the application bridge: random ad availability, ads that
 * complete at once, logged calls, the F5 reload and the local reminder schedule. The first fixture
 * uses the real class; the second puts a probe in its place that collects reminders instead of
 * scheduling them. Results that depend on chance or time are pinned by seeding engine::Random or
 * setting the harness's wall clock before the call.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/KeyCode.h"
#include "engine/services/PlayerPrefs.h"
#include "game/platform/KivApplicationImp.h"
#include "game/platform/KivApplicationStandaloneImp.h"
#include "tests/game/platform/BridgeFixture.h"

namespace game {
namespace {

/// The desktop bridge with its local notifications kept for the test to read.
class NotificationProbe : public KivApplicationStandaloneImp {
 public:
  // AddCommonLocalNotifications reaches this override through virtual dispatch, so the list holds
  // the reminders in the order they were requested.
  void AddLocalNotification(const std::string& notifiText, float waitSecond) override {
    scheduled.emplace_back(notifiText, waitSecond);
  }
  std::vector<std::pair<std::string, float>> scheduled;
};

class StandaloneBridgeTest : public testing::BridgeFixture<KivApplicationStandaloneImp> {
 protected:
  void TearDown() override {
    // The flag is static and would leak into later tests; resetting it here also covers a test
    // that stops early on a failed ASSERT.
    KivApplication::s_DevMode = false;
    BridgeFixture::TearDown();
  }
};

TEST_F(StandaloneBridgeTest, DesktopBuildUsesTheStandaloneBridge) {
  // Checked while compiling: a build that selects another platform's implementation fails here
  // before any test runs.
  static_assert(std::is_base_of_v<KivApplicationStandaloneImp, KivApplicationImp>);
  auto* bridge = engine::GameObject::Create("Application")->AddComponent<KivApplicationImp>();
  EXPECT_EQ(bridge->gameObject()->name(), "__kivapplication__");
  EXPECT_EQ(bridge->channel(), Channel::android_googleplay);
  EXPECT_EQ(bridge->udid(), "udid");
  EXPECT_TRUE(testing::RecordingNativeBridge::lookups().empty()) << "the desktop bridge looks for no native class";
}

TEST_F(StandaloneBridgeTest, AdAvailabilityIsDrawnAndBothAnswersOccur) {
  auto* bridge = CreateBridge();
  // With a fixed seed the 64 draws are the same on every run, so expecting both answers cannot
  // fail by chance.
  engine::Random::InitState(2024);
  std::set<bool> interstitial, rewarded;
  for (int i = 0; i < 64; ++i) {
    interstitial.insert(bridge->IsInterstitialAdAvailable());
    rewarded.insert(bridge->IsIncentivizedAdAvailable());
  }
  EXPECT_EQ(interstitial, (std::set<bool>{false, true}));
  EXPECT_EQ(rewarded, (std::set<bool>{false, true}));

  engine::Random::InitState(77);
  std::vector<bool> first;
  for (int i = 0; i < 16; ++i) first.push_back(bridge->IsInterstitialAdAvailable());
  // Seeding again restarts the sequence. Both loops make the same 16 calls and nothing else,
  // because an extra draw in one of them would shift the answers.
  engine::Random::InitState(77);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(bridge->IsInterstitialAdAvailable(), first[i]) << "a seed repeats the draws";
}

TEST_F(StandaloneBridgeTest, RemoteGateHoldsOnDesktopToo) {
  auto* bridge = CreateBridge({"CanAdsByRemote=false"});
  // Availability is random when the gate is open, so a single false would prove little; 32 rounds
  // of both questions make a lucky pass very unlikely.
  for (int i = 0; i < 32; ++i) {
    EXPECT_FALSE(bridge->IsInterstitialAdAvailable());
    EXPECT_FALSE(bridge->IsIncentivizedAdAvailable());
  }
}

TEST_F(StandaloneBridgeTest, ShownAdsCompleteAtOnce) {
  auto* bridge = CreateBridge();
  int interstitials = 0;
  std::vector<bool> rewards;
  bridge->ShowInterstitialAd([&] { ++interstitials; });
  bridge->ShowIncentivizedAd([&](bool rewarded) { rewards.push_back(rewarded); });
  // No frame is stepped after the Show calls, so these counts hold only if the callbacks ran
  // before the calls returned.
  EXPECT_EQ(interstitials, 1);
  EXPECT_EQ(rewards, std::vector<bool>{true});
}

TEST_F(StandaloneBridgeTest, CallsAreLoggedAndVibrationRespectsItsSwitch) {
  auto* bridge = CreateBridge();
  bridge->AnalyticsEvent("OpenGame", "data", std::string("OpenGame"));
  EXPECT_TRUE(harness_->LogContains("通用统计:OpenGame : data:OpenGame "));
  bridge->TapticImpact(TapticImpactType::Medium);
  EXPECT_TRUE(harness_->LogContains("vibire:1"));
  // The switch is read from the prefs at the time of the call, so it affects a bridge that already
  // exists. Heavy is used next because its log text differs from the Medium line already in the
  // log.
  engine::PlayerPrefs::SetInt("is_vibrate_on", 0);
  bridge->TapticImpact(TapticImpactType::Heavy);
  EXPECT_FALSE(harness_->LogContains("vibire:2"));
}

TEST_F(StandaloneBridgeTest, F5ReloadsTheSceneOnlyInDeveloperMode) {
  int loads = 0;
  engine::SceneManager::RegisterScene("BridgeReloadScene", [&](engine::Scene&) { ++loads; });
  engine::SceneManager::LoadScene("BridgeReloadScene");
  harness_->Step();
  // The first load is the baseline for the counts below; without it they would mean nothing, hence
  // ASSERT.
  ASSERT_EQ(loads, 1);
  CreateBridge();

  harness_->TapKey(engine::KeyCode::F5);
  // Several frames are stepped so that the key press and a scene load it may request have time to
  // take effect.
  harness_->StepFrames(3);
  EXPECT_EQ(loads, 1) << "without --dev the key does nothing";

  KivApplication::s_DevMode = true;
  harness_->TapKey(engine::KeyCode::F5);
  harness_->StepFrames(3);
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "BridgeReloadScene");
}

class NotificationScheduleTest : public testing::BridgeFixture<NotificationProbe> {};

TEST_F(NotificationScheduleTest, RemindersFollowTheHourOfLeaving) {
  constexpr float kHour = 3600;
  constexpr float kDay = 24 * kHour;
  struct Case {
    int hour;
    int minute;
    std::vector<float> expected;  // next day, days 3/5/7, days 4/6/8
  };
  // The offsets are seconds from leaving to a fixed time of day. Leaving at 10:00, 2 days + 2.25 h
  // is 12:15 (days 3/5/7) and 3 days + 8.25 h is 18:15 (days 4/6/8). Leaving at 23:30, 2 days -
  // 11.25 h is again 12:15. The pair 5:59 and 6:00 marks the border: one minute earlier still
  // counts as the previous day, so its first reminder comes at 22:00 the same evening.
  const std::vector<Case> cases = {
      {10, 0,
       {kDay, 2 * kDay + 2.25f * kHour, 4 * kDay + 2.25f * kHour, 6 * kDay + 2.25f * kHour, 3 * kDay + 8.25f * kHour,
        5 * kDay + 8.25f * kHour, 7 * kDay + 8.25f * kHour}},
      // Late evening: the next-day reminder moves to tomorrow 22:00, 22.5 hours on.
      {23, 30,
       {22.5f * kHour, 2 * kDay - 11.25f * kHour, 4 * kDay - 11.25f * kHour, 6 * kDay - 11.25f * kHour,
        3 * kDay - 5.25f * kHour, 5 * kDay - 5.25f * kHour, 7 * kDay - 5.25f * kHour}},
      // Small hours: the evening of the same day, 19 hours on, and every day one earlier.
      {3, 0,
       {19 * kHour, kDay + 9.25f * kHour, 3 * kDay + 9.25f * kHour, 5 * kDay + 9.25f * kHour,
        2 * kDay + 15.25f * kHour, 4 * kDay + 15.25f * kHour, 6 * kDay + 15.25f * kHour}},
      {5, 59,
       {16 * kHour + 60, kDay + 6 * kHour + 16 * 60, 3 * kDay + 6 * kHour + 16 * 60, 5 * kDay + 6 * kHour + 16 * 60,
        2 * kDay + 12 * kHour + 16 * 60, 4 * kDay + 12 * kHour + 16 * 60, 6 * kDay + 12 * kHour + 16 * 60}},
      {6, 0,
       {kDay, 2 * kDay + 6.25f * kHour, 4 * kDay + 6.25f * kHour, 6 * kDay + 6.25f * kHour, 3 * kDay + 12.25f * kHour,
        5 * kDay + 12.25f * kHour, 7 * kDay + 12.25f * kHour}},
  };
  NotificationProbe* probe = CreateBridge();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
    // The last day of a month, so that the later days cross into the next one.
    harness_->SetWallClock(2026, 1, 31, c.hour, c.minute, 0);
    // One probe serves all cases, so the previous case's seven reminders must go first.
    probe->scheduled.clear();
    probe->AddCommonLocalNotifications("morrow", "day357", "day468");
    // ASSERT, because the loop below indexes the list up to 6.
    ASSERT_EQ(probe->scheduled.size(), 7u);
    const std::vector<std::string> texts = {"morrow", "day357", "day357", "day357", "day468", "day468", "day468"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(probe->scheduled[i].first, texts[i]) << i;
      EXPECT_FLOAT_EQ(probe->scheduled[i].second, c.expected[i]) << i;
    }
  }
}

TEST_F(NotificationScheduleTest, EachReminderDrawsOneOfItsAlternatives) {
  NotificationProbe* probe = CreateBridge();
  engine::Random::InitState(99);
  std::set<std::string> drawn;
  for (int i = 0; i < 20; ++i) {
    probe->scheduled.clear();
    probe->AddCommonLocalNotifications("a|||b", "c", "d|||e|||f");
    // Entry 0 is the next-day reminder, 1 to 3 use the second text and 4 to 6 the third. Over 20
    // rounds that gives 20 draws between a and b and 60 among d, e and f, enough for each
    // alternative to turn up with this seed.
    drawn.insert(probe->scheduled[0].first);
    EXPECT_EQ(probe->scheduled[1].first, "c");
    for (std::size_t k = 4; k < 7; ++k) drawn.insert(probe->scheduled[k].first);
  }
  EXPECT_EQ(drawn, (std::set<std::string>{"a", "b", "d", "e", "f"}));
}

TEST_F(NotificationScheduleTest, WholeSecondsAreHandedOn) {
  NotificationProbe* probe = CreateBridge();
  harness_->SetWallClock(2026, 1, 10, 23, 0, 30);
  probe->AddCommonLocalNotifications("m", "x", "y");
  // From 23:00:30 to 22:00:00 the next day is 23 hours less 30 seconds, 82,770 s; the seconds of
  // the clock count as well.
  EXPECT_FLOAT_EQ(probe->scheduled[0].second, 23 * 3600 - 30);
  // The cast to long drops a fraction, so the two sides are equal only for whole seconds.
  for (const auto& [text, seconds] : probe->scheduled) EXPECT_EQ(seconds, static_cast<float>(static_cast<long>(seconds)));
}

}  // namespace
}  // namespace game
