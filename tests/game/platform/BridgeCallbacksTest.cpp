/*
 * Covers what native callbacks do inside the game and how analytics leave it. A callback message
 * waits in a queue until a stepped frame delivers it; the bridge then raises an event, runs a
 * stored callback or reports to analytics. Analytics have two sinks, the recorded native calls and
 * the engine's analytics.jsonl in the harness's data folder, and the tests read both to catch a
 * lost or doubled event. Events of GameArchives reach the native side through the bridge only
 * while it lives.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/PlayerPrefs.h"
#include "game/platform/KivApplicationAndroidImp.h"
#include "game/save/GameArchives.h"
#include "tests/game/platform/BridgeFixture.h"

namespace game {
namespace {

using Bridge = KivApplicationAndroidImp;
using testing::RecordingNativeBridge;
using Args = std::vector<NativeArg>;
using Params = KivApplication::Params;

class BridgeCallbacksTest : public testing::BridgeFixture<Bridge> {
 protected:
  /// The events the engine's analytics sink wrote, as JSON objects.
  std::vector<nlohmann::json> EngineEvents() const {
    // A missing file gives an empty list, because the first getline fails. A broken line makes the
    // parse throw, which fails the test.
    std::vector<nlohmann::json> events;
    std::ifstream in(harness_->dataDir() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      if (!line.empty()) events.push_back(nlohmann::json::parse(line));
    }
    return events;
  }
};

TEST_F(BridgeCallbacksTest, CallbacksArriveBetweenFramesAndRaiseTheirEvents) {
  struct Case {
    std::string message;
    // Returns a reference, so that the subscription lands on the bridge's own event and not on a
    // copy.
    std::function<engine::ED_Void&(Bridge&)> event;
    // The value HasGettedADRewards must have afterwards; empty where the callback must leave it
    // alone.
    std::optional<bool> rewardAfter;
  };
  const std::vector<Case> cases = {
      {"callback_bannerWasClicked", [](Bridge& b) -> engine::ED_Void& { return b.onBannerWasClicked; }, {}},
      {"callback_didShowAdWithTag", [](Bridge& b) -> engine::ED_Void& { return b.onDidShowAd; }, false},
      {"callback_didHideAdWithTag", [](Bridge& b) -> engine::ED_Void& { return b.onDidHideAd; }, {}},
      {"callback_didClickAdWithTag", [](Bridge& b) -> engine::ED_Void& { return b.onADWasClicked; }, {}},
      {"callback_didCompleteAdWithTag", [](Bridge& b) -> engine::ED_Void& { return b.onDidCompleteAdRewards; }, true},
      {"callback_didFailToCompleteAdWithTag",
       [](Bridge& b) -> engine::ED_Void& { return b.onDidCompleteAdRewardsFailed; }, false},
      {"callback_didInstallShortcut", [](Bridge& b) -> engine::ED_Void& { return b.onInstallShortcutSuccess; }, {}},
  };
  Bridge* bridge = CreateBridge();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    int raised = 0;
    const auto token = c.event(*bridge).Subscribe([&] { ++raised; });
    // Starts the flag at the opposite of the expected value, so that a callback that never sets it
    // is noticed: for an expected true it starts false, for an expected false it starts true.
    bridge->HasGettedADRewards = !c.rewardAfter.value_or(false);
    const bool rewardBefore = bridge->HasGettedADRewards;
    // Sent without Deliver, which would step the frame at once and hide the moment before
    // delivery.
    RecordingNativeBridge::SendCallback(c.message, "Tag");
    EXPECT_EQ(raised, 0) << "nothing happens until the frame's message phase";
    harness_->Step();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(bridge->HasGettedADRewards, c.rewardAfter.value_or(rewardBefore));
    // The handler refers to raised, which ends with this pass, so it must not stay subscribed.
    c.event(*bridge).Unsubscribe(token);
  }
  EXPECT_TRUE(harness_->LogContains("NAV-callback_didShowAdWithTag"));
}

TEST_F(BridgeCallbacksTest, FacebookAndShareCallbacksPassTheirResults) {
  Bridge* bridge = CreateBridge();
  std::vector<std::pair<bool, std::string>> logins;
  bridge->onFacebookLogin.Subscribe([&](bool ok, std::string id) { logins.emplace_back(ok, id); });
  Deliver("callback_completeFacebookLogin", "user-7");
  // A failed login still raises the event, with false and an empty id.
  Deliver("callback_failedFacebookLogin");
  EXPECT_EQ(logins, (std::vector<std::pair<bool, std::string>>{{true, "user-7"}, {false, ""}}));

  std::vector<std::string> shares;
  // The callback is kept until the share result arrives in a later frame.
  bridge->FBShareText("text", "#tag", [&](const std::string& result) { shares.push_back(result); });
  Deliver("callback_fbShareResult", "ok");
  EXPECT_EQ(shares, std::vector<std::string>{"ok"});
}

TEST_F(BridgeCallbacksTest, AnalyticsParametersBecomeOneCommaSeparatedText) {
  struct Case {
    std::string what;
    std::optional<Params> params;
    NativeArg expected;
  };
  // No map arrives as null but an empty map as empty text, so the two stay distinct. Entries keep
  // the order they were given: "result" comes before "rate", which sorting would reverse. A bool
  // becomes "True", and commas or blanks inside a key or value go through unchanged.
  const std::vector<Case> cases = {
      {"no map", std::nullopt, NativeArg::Null()},
      {"empty map", Params{}, ""},
      {"one entry", Params{{"data", std::string("OpenGame")}}, "data,OpenGame"},
      {"in order", Params{{"level", std::int64_t{3}}, {"type", std::string("finish")}}, "level,3,type,finish"},
      {"bool and double", Params{{"result", true}, {"rate", 1.5}}, "result,True,rate,1.5"},
      {"not escaped", Params{{"a,b", std::string("c d")}}, "a,b,c d"},
  };
  Bridge* bridge = CreateBridge();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    native_->ClearCalls();
    bridge->AnalyticsCustom("ev", c.params);
    EXPECT_EQ(native_->LastArgs("AnalyticsCustom"), (Args{"ev", c.expected}));
  }
  // The overload for a single pair builds the same text as a map with one entry, and the one with
  // only a name sends null like a missing map.
  bridge->AnalyticsCustom("one", "level", std::int64_t{4});
  EXPECT_EQ(native_->LastArgs("AnalyticsCustom"), (Args{"one", "level,4"}));
  bridge->AnalyticsCustom("none");
  EXPECT_EQ(native_->LastArgs("AnalyticsCustom"), (Args{"none", NativeArg::Null()}));
}

TEST_F(BridgeCallbacksTest, AnalyticsEventsReachBothSinks) {
  Bridge* bridge = CreateBridge();
  bridge->AnalyticsEvent("ShowMoreGame", "Name", std::string("Puzzle"));
  EXPECT_EQ(native_->LastArgs("AnalyticsCustom"), (Args{"ShowMoreGame", "Name,Puzzle"}));
  // The engine's sink keeps the parameters as a JSON object, while the native side gets them
  // joined into one text.
  const auto events = EngineEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "ShowMoreGame");
  EXPECT_EQ(events[0]["params"]["Name"], "Puzzle");
}

TEST_F(BridgeCallbacksTest, ArchiveEventsAndBannerRequestsReachTheNativeSide) {
  Bridge* bridge = CreateBridge();
  GameArchives::AnalyticsEvent("OpenGame", {{"data", std::string("OpenGame")}});
  ASSERT_EQ(native_->CountOf("AnalyticsCustom"), 1) << "each archive event reaches the native side once";
  // The archive adds a parameter of its own behind the caller's, so the native text is longer than
  // what was passed in.
  EXPECT_EQ(native_->LastArgs("AnalyticsCustom"), (Args{"OpenGame", "data,OpenGame,abTest_OutEarning,NoOutlineEarning"}));
  // Bridge::AnalyticsEvent writes to both sinks. If the bridge forwarded archive events through
  // it, this file would hold the event twice.
  EXPECT_EQ(EngineEvents().size(), 1u) << "the archive writes the engine's sink itself";

  // EnableBanner is off by default here, and the banner is still requested: this event takes the
  // route that ignores that switch.
  GameArchives::Run().ShowBannerNoRemoteRequested.Raise(false);
  EXPECT_EQ(native_->LastArgs("ShowBanner"), (Args{false, "Banner"}));

  // A destroyed bridge must no longer react to the archive, whose events can still be sent
  // afterwards.
  engine::Object::DestroyImmediate(bridge->gameObject());
  native_->ClearCalls();
  GameArchives::AnalyticsEvent("AfterBridge");
  EXPECT_EQ(native_->CountOf("AnalyticsCustom"), 0);
}

TEST_F(BridgeCallbacksTest, NotificationResultIsReportedAndStoredOnce) {
  struct Case {
    std::string result;
    std::optional<int> stored;  // before: absent unless priorValue
    std::optional<int> priorValue;
    std::optional<std::string> reported;
  };
  // Only "1" and "0" count as answers; "yes" is neither stored nor reported. The last case has 0
  // stored already, so a new "1" changes nothing and sends nothing.
  const std::vector<Case> cases = {
      {"1", 1, std::nullopt, "result,True"},
      {"0", 0, std::nullopt, "result,False"},
      {"yes", std::nullopt, std::nullopt, std::nullopt},
      {"1", 0, 0, std::nullopt},
  };
  CreateBridge();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result + (c.priorValue ? " (answered before)" : ""));
    // The stored answer outlives each pass and would make every later case look answered before.
    engine::PlayerPrefs::DeleteKey("regNotifyResult");
    if (c.priorValue) engine::PlayerPrefs::SetInt("regNotifyResult", *c.priorValue);
    native_->ClearCalls();
    Deliver("callback_registerNotificationResult", c.result);
    EXPECT_EQ(engine::PlayerPrefs::HasKey("regNotifyResult"), c.stored.has_value());
    if (c.stored) {
      // The fallback of -1 differs from both valid answers, so it cannot pass for a stored one.
      EXPECT_EQ(engine::PlayerPrefs::GetInt("regNotifyResult", -1), *c.stored);
    }
    if (c.reported) {
      EXPECT_EQ(native_->LastArgs("AnalyticsCustom"), (Args{"regNotifyResult", *c.reported}));
    } else {
      EXPECT_EQ(native_->CountOf("AnalyticsCustom"), 0);
    }
  }
  // The engine's file collects the events of all four cases. Only the first two report, which
  // gives 2.
  int engineReports = 0;
  for (const auto& event : EngineEvents()) engineReports += event["event"] == "regNotifyResult" ? 1 : 0;
  EXPECT_EQ(engineReports, 2);
}

TEST_F(BridgeCallbacksTest, LaunchFromNotificationIsReportedWithoutParameters) {
  CreateBridge();
  Deliver("callback_registerNotification_launch");
  // Both sinks are compared with this exact spelling of the event name, so changing it in the
  // bridge breaks these checks.
  EXPECT_EQ(native_->LastArgs("AnalyticsCustom"), (Args{"regNotifyLanuch", NativeArg::Null()}));
  const auto events = EngineEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "regNotifyLanuch");
}

}  // namespace
}  // namespace game
