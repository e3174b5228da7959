/*
 * Drives the ads pacer with a controlled wall clock and scripted native answers, then checks the
 * native calls, report events, tips and stored cool-downs that result. A typical test starts the
 * bridge and the pacer, sets whether an ad is available, moves the clock and makes a request.
 * Rewarded videos also need their native callbacks delivered in order before their result is
 * known. Interstitials are held back by an interval, while a rewarded video may start a cool-down
 * saved per key in PlayerPrefs.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimTypes.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/ResourceTypes.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/RemoteSettings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "game/platform/AdsManager.h"
#include "game/platform/KivApplicationAndroidImp.h"
#include "game/platform/NetworkReachabilityProbe.h"
#include "game/startup/StringTemplate.h"
#include "game/ui/PopupTipsPanel.h"
#include "game/ui/UiFrameworkTypes.h"
#include "tests/game/platform/BridgeFixture.h"

namespace game {
namespace {

using nlohmann::json;
using Args = std::vector<NativeArg>;
using Params = AdsManager::Params;

/// The report entry every event carries while the offline-earnings test is off.
const json kAbTest = {{"abTest_OutEarning", "NoOutlineEarning"}};

/// The params a report must carry: the given ones plus the archive's own entry.
json Reported(json params) {
  // Tests compare the whole params object with this result, so an unexpected extra entry fails
  // just like a missing one. The order of the keys plays no part.
  params.update(kAbTest);
  return params;
}

/// The ads pacer over the Android bridge and the recording native side, on a fixed wall clock,
/// with the tips parent of the top canvas in the scene.
class AdsManagerTest : public testing::BridgeFixture<KivApplicationAndroidImp> {
 protected:
  // The base set-up comes first because the harness is used below. Types are registered before the
  // scene is built, and the start time is fixed so that intervals and stored dates come out the
  // same on each run.
  void SetUp() override {
    BridgeFixture::SetUp();
    engine::RegisterResourceTypes();
    engine::RegisterUiTypes();
    engine::RegisterAnimTypes();
    RegisterUiFrameworkTypes();
    harness_->SetWallClock(2024, 3, 5, 10, 0, 0);
    // Reachability is set through a static call, so it is put back here whatever an earlier test
    // reported.
    NetworkReachabilityProbe::SetReported(NetworkReachability::ReachableViaLocalAreaNetwork);
    // The three names form the path UICanva/Canvas_Top/TipsParent that TipText looks up, so both
    // have to change together.
    auto* canvasRoot = engine::GameObject::CreateWith<engine::RectTransform>("UICanva");
    auto* top = engine::GameObject::CreateWith<engine::RectTransform>("Canvas_Top", canvasRoot->transform());
    engine::GameObject::CreateWith<engine::RectTransform>("TipsParent", top->transform());
  }

  /// The bridge (with remote settings read first), then the pacer, whose interval starts now.
  AdsManager* Start(const std::vector<std::string>& remoteSettings = {}) {
    CreateBridge(remoteSettings);
    AdsManager* ads = AdsManager::Instance();
    // Forgets the native calls made while starting up, so later counts cover just what the test
    // itself causes.
    native_->ClearCalls();
    return ads;
  }

  /// The names of all events, in order.
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const json& e : Events()) names.push_back(e["event"]);
    return names;
  }

  /// The text of the tip under the tips parent, or nullopt when no tip is there.
  std::optional<std::string> TipText() const {
    // A tip under another parent or without a label also reads as nullopt, so a matching text
    // proves the place as well as the words.
    engine::GameObject* parent = harness_->Find("UICanva/Canvas_Top/TipsParent");
    PopupTipsPanel* tip = PopupTipsPanel::Current();
    if (parent == nullptr || tip == nullptr || tip->transform()->parent() != parent->transform()) return std::nullopt;
    engine::Transform* label = tip->transform()->Find("Text");
    if (label == nullptr) return std::nullopt;
    return label->gameObject()->GetComponent<engine::Text>()->text();
  }
  /// Removes the tip on screen, as its animation's end does.
  void DismissTip() {
    // The step after Destroy lets a frame pass, so the next request starts without the old tip.
    if (PopupTipsPanel* tip = PopupTipsPanel::Current()) engine::Object::Destroy(tip->gameObject());
    harness_->Step();
  }

  /// Plays a rewarded video whose native side answers with result (or nothing) and then closes.
  void WatchRewarded(const std::function<void()>& play, const std::optional<std::string>& result) {
    // Availability has to be answered before play runs, since the request asks for it at once. The
    // result callback comes between show and hide; leaving it out imitates a video closed without
    // an answer.
    native_->AnswerBool("IsIncentivizedAdAvailableForTag", true);
    play();
    Deliver("callback_didShowAdWithTag", "Reward");
    if (result) Deliver(*result, "Reward");
    Deliver("callback_didHideAdWithTag", "Reward");
    // Steps half a second past the reward wait, so that a video without any result has also
    // completed when the caller checks.
    harness_->StepFor(KivApplication::kDefaultRewardWait + 0.5);
  }
};

// The first request comes at 119 s and is refused, the next at 120 s is shown. The following one
// at 239 s is again one second short, because the interval restarts at each show and not at a
// refused request.
TEST_F(AdsManagerTest, InterstitialsKeepTheirIntervalFromCreationAndFromTheLastShow) {
  struct Step {
    double advance;
    bool shown;
  };
  // The interval counts from the pacer's creation, then from each interstitial shown.
  const std::vector<Step> steps = {{119, false}, {1, true}, {119, false}, {1, true}, {120, true}, {60, false}};
  AdsManager* ads = Start();
  // An ad is ready throughout, so the interval alone decides.
  native_->AnswerBool("IsInterstitialAdAvailableForTag", true);
  int shownSoFar = 0;
  double elapsed = 0;
  for (const Step& step : steps) {
    elapsed += step.advance;
    SCOPED_TRACE("at " + std::to_string(elapsed) + " s");
    harness_->AdvanceWallClock(step.advance);
    ads->PlayInterstitialAd({{"level", std::int64_t{3}}});
    if (step.shown) ++shownSoFar;
    // The native call and the report are counted together: a refused request may move neither.
    EXPECT_EQ(native_->CountOf("ShowInterstitialAdForTag"), shownSoFar);
    EXPECT_EQ(EventsNamed("interstitial").size(), static_cast<std::size_t>(shownSoFar));
  }
  EXPECT_TRUE(EventsNamed("interstitialFail").empty()) << "a request inside the interval reports nothing";
}

// The saved level index turns up as showLevel, next to the entries the caller passed. The click
// event carries none of them and comes before the interstitial event.
TEST_F(AdsManagerTest, ShownInterstitialReportsTheLevelAndTheCallersParameters) {
  engine::PlayerPrefs::SetInt("GA-LevelIndex", 7);
  // The remote value shortens the interval to 10 s, so the advance below is just enough; with the
  // default of 120 s nothing would be shown.
  AdsManager* ads = Start({"show_interstitial_ads_time=10"});
  native_->AnswerBool("IsInterstitialAdAvailableForTag", true);
  harness_->AdvanceWallClock(10);
  ads->PlayInterstitialAd({{"level", std::int64_t{7}}, {"ToGameScene", std::int64_t{1}}});

  EXPECT_EQ(EventNames(), (std::vector<std::string>{"af_ad_click", "interstitial"}));
  EXPECT_EQ(EventsNamed("af_ad_click").at(0)["params"], kAbTest);
  EXPECT_EQ(EventsNamed("interstitial").at(0)["params"],
            Reported({{"showLevel", 7}, {"type", "finish"}, {"action", "start"}, {"level", 7}, {"ToGameScene", 1}}));
  EXPECT_EQ(native_->LastArgs("ShowInterstitialAdForTag"), Args{"Interstitial"});
  EXPECT_EQ(native_->LastArgs("IsInterstitialAdAvailableForTag"), Args{"Interstitial"});
}

// The default type is "finish", and the caller's "retry" takes its place while the other defaults
// stay. No level was saved here, so showLevel reads 1.
TEST_F(AdsManagerTest, CallerEntriesReplaceTheDefaultsInsteadOfRepeatingAKey) {
  AdsManager* ads = Start();
  native_->AnswerBool("IsInterstitialAdAvailableForTag", true);
  harness_->AdvanceWallClock(120);
  ads->PlayInterstitialAd({{"type", std::string("retry")}});
  EXPECT_EQ(EventsNamed("interstitial").at(0)["params"],
            Reported({{"showLevel", 1}, {"type", "retry"}, {"action", "start"}}));
}

TEST_F(AdsManagerTest, UnavailableInterstitialReportsTheNetworkAndLeavesTheClock) {
  struct Case {
    NetworkReachability network;
    std::string name;
  };
  const std::vector<Case> cases = {
      {NetworkReachability::NotReachable, "NotReachable"},
      {NetworkReachability::ReachableViaCarrierDataNetwork, "ReachableViaCarrierDataNetwork"},
      {NetworkReachability::ReachableViaLocalAreaNetwork, "ReachableViaLocalAreaNetwork"},
  };
  AdsManager* ads = Start();
  // The clock moves once for the whole test. All three failing requests and the final successful
  // one happen at the same moment, which works only if a failure leaves the interval alone.
  harness_->AdvanceWallClock(120);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    // No availability answer is scripted yet, so each request fails and reports the network state
    // set here by name.
    NetworkReachabilityProbe::SetReported(cases[i].network);
    ads->PlayInterstitialAd({{"level", std::int64_t{2}}});
    const std::vector<json> fails = EventsNamed("interstitialFail");
    ASSERT_EQ(fails.size(), i + 1) << "each allowed request tries again at once";
    EXPECT_EQ(fails.back()["params"], Reported({{"network", cases[i].name}}));
  }
  EXPECT_EQ(native_->CountOf("ShowInterstitialAdForTag"), 0) << "nothing reaches the native side without an ad";
  EXPECT_TRUE(EventsNamed("interstitial").empty());

  // Availability changes without moving the clock, so the show below has to use the interval that
  // had already passed before the failures.
  native_->AnswerBool("IsInterstitialAdAvailableForTag", true);
  ads->PlayInterstitialAd({});
  EXPECT_EQ(native_->CountOf("ShowInterstitialAdForTag"), 1) << "the failures did not restart the interval";
}

// The pacer remembers the last failing key and stays quiet while it repeats. The fourth request
// gets a tip again although WinPanel failed before, because LevelUpPanel came in between.
TEST_F(AdsManagerTest, NotReadyTipComesOncePerFailingKeyInARow) {
  struct Request {
    std::string adsKey;
    bool tip;
  };
  const std::vector<Request> requests = {
      {"WinPanel", true}, {"WinPanel", false}, {"LevelUpPanel", true}, {"WinPanel", true}};
  AdsManager* ads = Start();
  NetworkReachabilityProbe::SetReported(NetworkReachability::NotReachable);
  // The expected text comes from the string table, so rewording that row does not break the test.
  const StringTemplate::RowPtr tipRow = StringTemplate::Tem("@1050");
  ASSERT_TRUE(tipRow);
  int completions = 0;
  std::size_t reports = 0;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    SCOPED_TRACE("request " + std::to_string(i + 1) + " for " + requests[i].adsKey);
    ads->PlayIncentivizedAd(requests[i].adsKey, [&](bool) { ++completions; },
                            {{"from", std::string("WinPanelShopAward")}});
    // The tip opens after a delay, so reading it right after the request would find nothing.
    harness_->StepFor(PopupTipsPanel::OpenDelay + 0.1);
    if (requests[i].tip) {
      // The failure report goes with the tip: four requests leave three reports, and the silent
      // one adds none. On that pass the check below sees the previous report again.
      ++reports;
      EXPECT_EQ(TipText(), tipRow->text);
    } else {
      EXPECT_EQ(TipText(), std::nullopt);
    }
    EXPECT_EQ(ads->lastFailType, requests[i].adsKey);
    const std::vector<json> fails = EventsNamed("rewardedVideoFail");
    ASSERT_EQ(fails.size(), reports);
    EXPECT_EQ(fails.back()["params"],
              Reported({{"action", "fail"}, {"reason", "notready"}, {"network", "NotReachable"}}));
    // Without this a tip from one request would still be on screen when the next one is checked.
    DismissTip();
  }
  EXPECT_EQ(completions, 0) << "a panel is not told anything when no video is ready";
  EXPECT_EQ(native_->CountOf("ShowIncentivizedAdForTag"), 0);
}

// An explicit refusal and a missing answer have to end the same way: one false result and one
// cancel report.
TEST_F(AdsManagerTest, RewardedVideoWithoutRewardReportsTheCancelAndCompletesFalse) {
  struct Case {
    std::string label;
    std::optional<std::string> result;
  };
  const std::vector<Case> cases = {{"refused", "callback_didFailToCompleteAdWithTag"}, {"no result", std::nullopt}};
  AdsManager* ads = Start();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].label);
    // Collects each callback instead of keeping the last value, so a second completion of the same
    // video would fail the comparison.
    std::vector<bool> results;
    WatchRewarded(
        [&] {
          ads->PlayIncentivizedAd("WinPanel", [&](bool rewarded) { results.push_back(rewarded); },
                                  {{"from", std::string("WinPanelShopAward")}, {"award", std::string("Vase")}});
        },
        cases[i].result);
    EXPECT_EQ(results, std::vector<bool>{false});
    const std::vector<json> reports = EventsNamed("rewardedVideo");
    ASSERT_EQ(reports.size(), i + 1);
    EXPECT_EQ(reports.back()["params"], Reported({{"action", "fail"}, {"reason", "cancel"}}))
        << "the cancel report names neither the key nor the caller's parameters";
  }
  // A cancelled video counts neither as an ad click nor as a reason to start the cool-down.
  EXPECT_TRUE(EventsNamed("af_ad_click").empty());
  EXPECT_FALSE(AdsManager::IsRewardVideoCD("WinPanel"));
}

// Covers the four ways to call: plain, with the cool-down flag, with an event name, and with both.
// Without a name the event is "rewardedVideo", and without the flag no cool-down starts.
TEST_F(AdsManagerTest, RewardedVideoWithRewardReportsTheFinishAndMayStartTheCoolDown) {
  using Play = std::function<void(AdsManager&, AdsManager::Completed)>;
  struct Case {
    std::string adsKey;
    Play play;
    std::string event;
    std::string from;
    bool coolDown;
  };
  const auto from = [](const std::string& value) { return Params{{"from", value}}; };
  const std::vector<Case> cases = {
      {"DoubleTime", [&](AdsManager& a, auto done) { a.PlayIncentivizedAd("DoubleTime", done, from("DoubleTime")); },
       "rewardedVideo", "DoubleTime", false},
      {"DoubleSpeed",
       [&](AdsManager& a, auto done) { a.PlayIncentivizedAd("DoubleSpeed", done, from("DoubleSpeed"), true); },
       "rewardedVideo", "DoubleSpeed", true},
      {"DoubleEarnings",
       [&](AdsManager& a, auto done) {
         // A string literal converts to bool by a built-in conversion, which overload resolution
         // prefers to building a std::string. The expected event name and missing cool-down check
         // that the text is not taken for the flag.
         a.PlayIncentivizedAd("DoubleEarnings", done, from("DoubleEarnings"), "doubleVideo");
       },
       "doubleVideo", "DoubleEarnings", false},
      {"LevelUpPanel",
       [&](AdsManager& a, auto done) {
         a.PlayIncentivizedAd("LevelUpPanel", done, from("LevelUpPanelDouble"), true, "levelVideo");
       },
       "levelVideo", "LevelUpPanelDouble", true},
  };
  AdsManager* ads = Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adsKey);
    // Events pile up over the cases, so the count taken here marks where the ones from this video
    // begin.
    const std::size_t before = Events().size();
    std::vector<bool> results;
    WatchRewarded([&] { c.play(*ads, [&](bool rewarded) { results.push_back(rewarded); }); },
                  "callback_didCompleteAdWithTag");
    EXPECT_EQ(results, std::vector<bool>{true});
    const std::vector<json> all = Events();
    const std::vector<json> events(all.begin() + static_cast<long>(before), all.end());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], c.event);
    // The finish event comes first and the click second, the reverse of the order for an
    // interstitial.
    EXPECT_EQ(events[0]["params"], Reported({{"from", c.from}, {"action", "finish"}}));
    EXPECT_EQ(events[1]["event"], "af_ad_click");
    EXPECT_EQ(events[1]["params"], kAbTest);
    EXPECT_EQ(AdsManager::IsRewardVideoCD(c.adsKey), c.coolDown);
    // Looks at the stored key too, because an expired cool-down would also read as inactive.
    EXPECT_EQ(engine::PlayerPrefs::HasKey(std::string(AdsManager::REWARD_VIDEO_COOLDOWN_KEY_PREFIX) + c.adsKey),
              c.coolDown);
  }
}

// Runs once without a remote value, giving 30 s, and once with 5 s.
TEST_F(AdsManagerTest, CoolDownLastsTheRemoteLengthAndIsStoredAsReadableText) {
  struct Case {
    std::vector<std::string> remote;
    int length;
  };
  for (const Case& c : std::vector<Case>{{{}, 30}, {{"show_rewardVideoCD=5"}, 5}}) {
    SCOPED_TRACE(c.length);
    // Starts two seconds before the new year, so the end has to carry through minutes, hours, day,
    // month and year.
    harness_->SetWallClock(2024, 12, 31, 23, 59, 58);
    engine::RemoteSettings::Load(std::nullopt, c.remote);
    AdsManager::SetRewardVideoCD("WinPanel");
    const engine::LocalDateTime end = AdsManager::GetRewardVideoCDEndTime("WinPanel");
    const engine::LocalDateTime expected =
        engine::Clock::FromLocalSeconds(engine::Clock::SecondsSince1970Local() + c.length);
    EXPECT_EQ(AdsManager::DateTimeText(end), AdsManager::DateTimeText(expected));
    EXPECT_EQ(engine::PlayerPrefs::GetString("RewardVideoCD_WinPanel"), AdsManager::DateTimeText(expected));
    // One second before the end the cool-down still holds; at the end itself it is over, so the
    // bound is exclusive.
    harness_->AdvanceWallClock(c.length - 1);
    EXPECT_TRUE(AdsManager::IsRewardVideoCD("WinPanel"));
    harness_->AdvanceWallClock(1);
    EXPECT_FALSE(AdsManager::IsRewardVideoCD("WinPanel")) << "the cool-down is over at its end";
  }
  // The value left from the second case: 23:59:58 plus 5 s is three seconds into 2025.
  EXPECT_EQ(engine::PlayerPrefs::GetString("RewardVideoCD_WinPanel"), "2025-01-01 00:00:03");
}

// Covers no entry, plain nonsense, dates and hours that do not exist, missing leading zeros and
// empty text. The dated ones lie in 2099, so a lenient reader would treat them as running and fail
// the test.
TEST_F(AdsManagerTest, MissingOrUnreadableCoolDownCountsAsOver) {
  struct Case {
    std::optional<std::string> stored;
  };
  const std::vector<Case> cases = {{std::nullopt},           {"garbage"},
                                   {"2099-02-30 10:00:00"},  {"2099-13-01 10:00:00"},
                                   {"2099-01-01 24:00:00"},  {"2099-1-1 10:00:00"},
                                   {""}};
  // Unreadable entries fall back to this date, which lies before the test's clock and so reads as
  // already over.
  const std::string smallest = AdsManager::DateTimeText(AdsManager::SmallestDateTime());
  EXPECT_EQ(smallest, "0001-01-01 00:00:00");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(never set)"));
    // Removes the entry from the previous case, so the first kind of case really has none.
    engine::PlayerPrefs::DeleteKey("RewardVideoCD_GoldWinPanel");
    if (c.stored) engine::PlayerPrefs::SetString("RewardVideoCD_GoldWinPanel", *c.stored);
    EXPECT_FALSE(AdsManager::IsRewardVideoCD("GoldWinPanel"));
    EXPECT_EQ(AdsManager::DateTimeText(AdsManager::GetRewardVideoCDEndTime("GoldWinPanel")), smallest);
  }
}

// Needs no scene or clock, so it runs without the fixture. The texts include the smallest date and
// a real leap day; year 0 is refused because the range begins at year 1.
TEST(AdsManagerDateTimeText, ReadsBackWhatItWrites) {
  for (const char* text : {"0001-01-01 00:00:00", "2024-02-29 23:59:59", "2024-03-05 07:08:09"}) {
    const auto parsed = AdsManager::ParseDateTimeText(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(AdsManager::DateTimeText(*parsed), text);
  }
  EXPECT_FALSE(AdsManager::ParseDateTimeText("2023-02-29 00:00:00")) << "no leap day in 2023";
  EXPECT_FALSE(AdsManager::ParseDateTimeText("0000-01-01 00:00:00"));
}

// Calls Instance directly instead of Start, so no bridge is created. The interval has passed,
// which lets the interstitial request get as far as its failure report; the rewarded request
// reports and shows its tip, but its callback stays uncalled.
TEST_F(AdsManagerTest, WithoutAPlatformBridgeNoAdIsShownAndThePlayerIsTold) {
  AdsManager* ads = AdsManager::Instance();
  harness_->AdvanceWallClock(120);
  ads->PlayInterstitialAd({});
  bool called = false;
  ads->PlayIncentivizedAd("WinPanel", [&](bool) { called = true; });
  harness_->StepFor(PopupTipsPanel::OpenDelay + 0.1);
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"interstitialFail", "rewardedVideoFail"}));
  EXPECT_TRUE(TipText().has_value());
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace game
