/*
 * Checks both directions of the bridge against a recording double of the Java side: operations
 * must leave the right typed calls in its record, and queries and callbacks must bring the right
 * answers back. The fixture loads the remote settings before it adds the bridge, because the
 * bridge takes its switches from them at start-up. Tests that need other settings therefore
 * destroy one bridge and create the next. Native callbacks are queued and take effect only when a
 * frame is stepped, so the ad tests alternate deliveries with simulated time to pin down when a
 * completion runs and that it runs once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/Texture2D.h"
#include "engine/services/PlayerPrefs.h"
#include "game/platform/KivApplicationAndroidImp.h"
#include "game/sound/KivUtils.h"
#include "game/sound/Sound2D.h"
#include "game/sound/Sound3D.h"
#include "tests/game/platform/BridgeFixture.h"

namespace game {
namespace {

using Bridge = KivApplicationAndroidImp;
using testing::RecordingNativeBridge;
using Args = std::vector<NativeArg>;

class AndroidBridgeTest : public testing::BridgeFixture<Bridge> {};

TEST_F(AndroidBridgeTest, StartUpPreparesTheApplicationObject) {
  Bridge* bridge = CreateBridge();
  // The whole list is compared, so a second class lookup during start-up would fail here as well.
  EXPECT_EQ(RecordingNativeBridge::lookups(), std::vector<std::string>{"com.kivora.UBridge"});
  EXPECT_EQ(bridge->mJavaClassUBridge, native_);
  // The fixture creates the object under the name "Application", so this name shows that the
  // bridge renames its own object at start-up.
  EXPECT_EQ(bridge->gameObject()->name(), "__kivapplication__");
  EXPECT_NE(bridge->GetComponent<Sound2D>(), nullptr);
  EXPECT_NE(bridge->GetComponent<Sound3D>(), nullptr);
  // The sound singleton must be the component on the bridge's object, not a second instance made
  // elsewhere.
  EXPECT_EQ(Sound2D::Run()._instance.get(), bridge->GetComponent<Sound2D>());

  // The scene builds nothing, so an object found after the load can only be the one that was
  // carried over.
  engine::SceneManager::RegisterScene("BridgeTestEmptyScene", [](engine::Scene&) {});
  engine::SceneManager::LoadScene("BridgeTestEmptyScene");
  harness_->StepFrames(2);
  EXPECT_EQ(harness_->Find("__kivapplication__"), bridge->gameObject()) << "the bridge survives scene loads";
}

TEST_F(AndroidBridgeTest, RemoteSwitchesAreReadAtStartUp) {
  struct Case {
    std::vector<std::string> remote;
    bool canAds;
    bool canBanner;
  };
  // Without remote settings ads are allowed and banners are off; the second case turns both
  // defaults round, so neither value can pass by being left alone.
  const std::vector<Case> cases = {
      {{}, true, false},
      {{"CanAdsByRemote=false", "EnableBanner=true"}, false, true},
  };
  for (const Case& c : cases) {
    Bridge* bridge = CreateBridge(c.remote);
    EXPECT_EQ(bridge->CanAdsByRemote, c.canAds);
    EXPECT_EQ(bridge->CanShowBannerRemote, c.canBanner);
    // The switches are read once per bridge, so each case needs its own, and the old one goes
    // before the next is made.
    engine::Object::DestroyImmediate(bridge->gameObject());
  }
}

TEST_F(AndroidBridgeTest, OperationsCallTheNativeSideWithTypedArguments) {
  struct Case {
    std::string what;
    std::function<void(Bridge&)> call;
    // The Java method's name, which can differ from the C++ one: ShowAchievements() calls
    // "ShowAchievement".
    std::string method;
    Args args;
  };
  // Some arguments change on the way. Share("text", "/tmp/a.png") sends only the path,
  // AnalyticsCustomSingleParam sends the number 7 as the text "7", and the callbacks given to the
  // FBShare calls stay on the C++ side. The score 5000000000 does not fit in 32 bits, so it fails
  // if it is narrowed anywhere.
  const std::vector<Case> cases = {
      {"HideBanner", [](Bridge& b) { b.HideBanner(); }, "HideBanner", {}},
      {"ShowGifAds", [](Bridge& b) { b.ShowGifAds(10, -20, 90, 1.5f); }, "ShowGifAds", {10, -20, 90, 1.5f}},
      {"SendEmail", [](Bridge& b) { b.SendEmail("Hi", "a@b.c", "Body"); }, "SendEmail", {"Hi", "a@b.c", "Body"}},
      {"Share", [](Bridge& b) { b.Share("text", "/tmp/a.png"); }, "Share", {"/tmp/a.png"}},
      {"Share path", [](Bridge& b) { b.Share("/tmp/b.png"); }, "Share", {"/tmp/b.png"}},
      {"FBShareText", [](Bridge& b) { b.FBShareText("t", "#h", nullptr); }, "FBShareText", {"t", "#h"}},
      {"FBShareImage", [](Bridge& b) { b.FBShareImage("#h", "/p.png", nullptr); }, "FBShareImage", {"#h", "/p.png"}},
      {"SingleParam", [](Bridge& b) { b.AnalyticsCustomSingleParam("ev", std::int64_t{7}); },
       "AnalyticsCustomSingleParam", {"ev", "7"}},
      {"UmengSetUserLevel", [](Bridge& b) { b.UmengSetUserLevel(12); }, "UmengSetUserLevel", {12}},
      {"UmengLevelFinish", [](Bridge& b) { b.UmengLevelFinish("L3"); }, "UmengLevelFinish", {"L3"}},
      {"ReYunTrackEvent", [](Bridge& b) { b.ReYunTrackEvent("pay"); }, "ReYunTrackEvent", {"pay"}},
      {"ReportScore", [](Bridge& b) { b.ReportScoreToLeaderboard(std::int64_t{5000000000}, "board"); },
       "ReportScoreToLeaderboard", {std::int64_t{5000000000}, "board"}},
      {"ReportAchievement", [](Bridge& b) { b.ReportAchievement(std::int64_t{3}, "ach"); }, "ReportAchievement",
       {std::int64_t{3}, "ach"}},
      {"ShowAchievements", [](Bridge& b) { b.ShowAchievements(); }, "ShowAchievement", {}},
      {"Login", [](Bridge& b) { b.Login(); }, "Login", {}},
      {"MoreGameClick", [](Bridge& b) { b.MoreGameClick(); }, "MoreGameClick", {}},
      {"QuitApp", [](Bridge& b) { b.QuitApp(); }, "QuitApp", {}},
      {"RateByUrl", [](Bridge& b) { b.RateByUrl(); }, "RateByUrl", {}},
  };
  Bridge* bridge = CreateBridge();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Two cases end in the same method "Share"; without clearing, the second would count two
    // calls.
    native_->ClearCalls();
    c.call(*bridge);
    // A fatal check, so the arguments are not read when the call never came.
    ASSERT_EQ(native_->CountOf(c.method), 1);
    EXPECT_EQ(native_->LastArgs(c.method), c.args);
  }
}

TEST_F(AndroidBridgeTest, SharedImagesAreWrittenToTheDataFolderFirst) {
  Bridge* bridge = CreateBridge();
  engine::Texture2D image(4, 2);
  image.Fill(engine::Color(1, 0, 0, 1));
  // Both image overloads write to this one file, so a later share replaces the image of an earlier
  // one.
  const std::string path = (harness_->dataDir() / "temp_share_image.png").string();

  bridge->Share(image);
  EXPECT_EQ(native_->LastArgs("Share"), Args{path});
  EXPECT_TRUE(std::filesystem::exists(path));

  // Removing the file makes the last check prove that FBShareImage writes the image itself and
  // does not find the one Share left.
  std::filesystem::remove(path);
  bridge->FBShareImage("#vault", image, nullptr);
  EXPECT_EQ(native_->LastArgs("FBShareImage"), (Args{"#vault", path}));
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(AndroidBridgeTest, QueriesReturnTheNativeAnswers) {
  Bridge* bridge = CreateBridge();
  // With no answer set, the double answers false to these queries.
  EXPECT_FALSE(bridge->leaderboardSupported());
  EXPECT_FALSE(bridge->ShowLeaderboard());
  native_->AnswerBool("IsLeaderboardSupported", true);
  native_->AnswerBool("IsNeedShowMoreGame", true);
  native_->AnswerString("GetUDID", "device-1");
  EXPECT_TRUE(bridge->ShowLeaderboard());
  // Two calls, although the first came while the leaderboard was unsupported: ShowLeaderboard asks
  // the native side to show it either way, and its return value follows IsLeaderboardSupported.
  EXPECT_EQ(native_->CountOf("ShowLeaderboard"), 2);
  EXPECT_TRUE(bridge->IsNeedShowMoreGame());
  EXPECT_EQ(bridge->udid(), "device-1");
  // An empty optional plays a Java null, which the bridge turns into an empty string.
  native_->AnswerString("GetUDID", std::nullopt);
  EXPECT_EQ(bridge->udid(), "");
}

TEST_F(AndroidBridgeTest, ChannelIsParsedWithoutRegardToCase) {
  struct Case {
    std::optional<std::string> answer;
    Channel expected;
  };
  // Upper, lower and mixed case all match, underscores included. An unknown name and a null both
  // fall back to android_googleplay.
  const std::vector<Case> cases = {
      {"oppo", Channel::oppo},
      {"VIVO", Channel::vivo},
      {"Oppo_Mini", Channel::oppo_mini},
      {"ios_appstore", Channel::ios_appstore},
      {"M4399", Channel::m4399},
      {"nowhere", Channel::android_googleplay},
      {std::nullopt, Channel::android_googleplay},
  };
  Bridge* bridge = CreateBridge();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.value_or("null"));
    native_->AnswerString("GetChannel", c.answer);
    // One bridge serves all cases, so the channel has to be asked for again each time; an answer
    // kept from the first case would fail the second.
    EXPECT_EQ(bridge->channel(), c.expected);
  }
}

TEST_F(AndroidBridgeTest, BannersFollowTheRemoteSwitches) {
  struct Case {
    std::vector<std::string> remote;
    int governedShown;    // ShowBanner(false)
    int ungovernedShown;  // ShowBannerNoRemote(true)
  };
  // ShowBanner needs both switches on, while ShowBannerNoRemote ignores EnableBanner but still
  // obeys CanAdsByRemote. With no settings, EnableBanner is off and CanAdsByRemote on, which gives
  // 0 and 1; with CanAdsByRemote=false both are 0, whatever EnableBanner says.
  const std::vector<Case> cases = {
      {{}, 0, 1},
      {{"EnableBanner=true"}, 1, 1},
      {{"EnableBanner=true", "CanAdsByRemote=false"}, 0, 0},
      {{"CanAdsByRemote=false"}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remote.empty() ? "defaults" : c.remote.front());
    Bridge* bridge = CreateBridge(c.remote);
    native_->ClearCalls();
    bridge->ShowBanner(false);
    EXPECT_EQ(native_->CountOf("ShowBanner"), c.governedShown);
    // Arguments are compared only where a call is expected. "Banner" is the tag the bridge adds
    // when the caller names none.
    if (c.governedShown) {
      EXPECT_EQ(native_->LastArgs("ShowBanner"), (Args{false, "Banner"}));
    }
    // Both operations end in the native ShowBanner, so the first one's call must not count for the
    // second.
    native_->ClearCalls();
    bridge->ShowBannerNoRemote(true);
    EXPECT_EQ(native_->CountOf("ShowBanner"), c.ungovernedShown);
    if (c.ungovernedShown) {
      EXPECT_EQ(native_->LastArgs("ShowBanner"), (Args{true, "Banner"}));
    }
    engine::Object::DestroyImmediate(bridge->gameObject());
  }
}

TEST_F(AndroidBridgeTest, InterstitialsUseTheirTagsAndCompleteWhenClosed) {
  struct Case {
    std::string what;
    std::function<void(Bridge&, KivApplication::Callback)> show;
    // The native query the bridge must make before showing; each kind of ad has its own.
    std::string availability;
    std::string showMethod;
    std::string tag;
  };
  const std::vector<Case> cases = {
      {"interstitial", [](Bridge& b, auto done) { b.ShowInterstitialAd(std::move(done)); },
       "IsInterstitialAdAvailableForTag", "ShowInterstitialAdForTag", "Interstitial"},
      {"tagged", [](Bridge& b, auto done) { b.ShowInterstitialAdForTag("LevelEnd", std::move(done)); },
       "IsInterstitialAdAvailableForTag", "ShowInterstitialAdForTag", "LevelEnd"},
      {"static", [](Bridge& b, auto done) { b.ShowStaticInterstitialAd(std::move(done)); },
       "IsStaticInterstitialAdAvailableForTag", "ShowStaticInterstitialAdForTag", "StaticInterstitial"},
  };
  Bridge* bridge = CreateBridge();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    native_->ClearCalls();
    native_->AnswerBool(c.availability, true);
    int completions = 0;
    c.show(*bridge, [&] { ++completions; });
    // The query and the show must carry the same tag, or the bridge would check one ad and show
    // another.
    EXPECT_EQ(native_->LastArgs(c.availability), Args{c.tag});
    EXPECT_EQ(native_->LastArgs(c.showMethod), Args{c.tag});
    // No close has been delivered, so a second of frames shows that no timer completes the
    // interstitial.
    harness_->StepFor(1.0);
    EXPECT_EQ(completions, 0) << "an interstitial completes when it closes";
    Deliver("callback_didHideAdWithTag", c.tag);
    EXPECT_EQ(completions, 1);
    // The first close uses up the stored callback, so a repeated one finds nothing to run.
    Deliver("callback_didHideAdWithTag", c.tag);
    EXPECT_EQ(completions, 1) << "a later close completes nothing";
    // Takes the answer back, so the static case cannot pass on the availability of the ordinary
    // interstitial.
    native_->AnswerBool(c.availability, false);
  }
}

TEST_F(AndroidBridgeTest, UnavailableInterstitialCompletesAtOnceWithoutShowing) {
  struct Case {
    std::vector<std::string> remote;
    bool nativeAvailable;
  };
  // Two separate reasons for having no ad: the native side has none, or it has one but the remote
  // switch forbids ads.
  for (const Case& c : std::vector<Case>{{{}, false}, {{"CanAdsByRemote=false"}, true}}) {
    Bridge* bridge = CreateBridge(c.remote);
    native_->ClearCalls();
    native_->AnswerBool("IsInterstitialAdAvailableForTag", c.nativeAvailable);
    native_->AnswerBool("IsIncentivizedAdAvailableForTag", c.nativeAvailable);
    int completions = 0;
    bridge->ShowInterstitialAd([&] { ++completions; });
    // No frame has been stepped since the request, so the callback ran inside ShowInterstitialAd
    // itself. A caller must be ready for that.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(native_->CountOf("ShowInterstitialAdForTag"), 0);
    EXPECT_FALSE(bridge->IsInterstitialAdAvailable());
    EXPECT_FALSE(bridge->IsIncentivizedAdAvailable());
    engine::Object::DestroyImmediate(bridge->gameObject());
  }
}

TEST_F(AndroidBridgeTest, RemoteGateAnswersWithoutAskingTheNativeSide) {
  Bridge* bridge = CreateBridge({"CanAdsByRemote=false"});
  native_->AnswerBool("IsIncentivizedAdAvailableForTag", true);
  native_->AnswerBool("IsStaticInterstitialAdAvailableForTag", true);
  EXPECT_FALSE(bridge->IsIncentivizedAdAvailable());
  EXPECT_FALSE(bridge->IsStaticInterstitialAdAvailable());
  // The record was not cleared after CreateBridge, so this also requires that start-up makes no
  // native calls.
  EXPECT_TRUE(native_->calls().empty());
}

/// A rewarded video under test: its completions, and the time each came, counted from the show.
class RewardedVideoTest : public AndroidBridgeTest {
 protected:
  // Requests the video and delivers its show callback, which runs one frame. CreateBridge must
  // come first, since bridge_ is null until then.
  void Show(float wait = KivApplication::kDefaultRewardWait) {
    bridge_->ShowIncentivizedAd([this](bool rewarded) { results_.push_back(rewarded); }, wait);
    Deliver("callback_didShowAdWithTag", "Reward");
  }
  /// Runs frames for seconds.
  void Wait(double seconds) { harness_->StepFor(seconds); }

  // One entry per completion, so the size reveals a callback that ran twice.
  std::vector<bool> results_;
};

TEST_F(RewardedVideoTest, ShowAsksForTheEmptyTag) {
  CreateBridge();
  Show();
  // The request passes an empty tag while the callbacks in these tests carry "Reward", so a
  // completion does not depend on the two matching.
  EXPECT_EQ(native_->LastArgs("ShowIncentivizedAdForTag"), Args{""});
}

TEST_F(RewardedVideoTest, ResultBeforeTheCloseCompletesAtTheClose) {
  struct Case {
    std::string result;
    bool rewarded;
  };
  CreateBridge();
  for (const Case& c : std::vector<Case>{{"callback_didCompleteAdWithTag", true},
                                         {"callback_didFailToCompleteAdWithTag", false}}) {
    SCOPED_TRACE(c.result);
    // Both cases share one bridge and one result list.
    results_.clear();
    Show();
    Deliver(c.result, "Reward");
    // Three seconds is longer than the default wait, which shows that the wait does not start
    // before the close.
    Wait(3.0);
    EXPECT_TRUE(results_.empty()) << "nothing completes before the video closes";
    Deliver("callback_didHideAdWithTag", "Reward");
    EXPECT_EQ(results_, std::vector<bool>{c.rewarded});
    Wait(3.0);
    EXPECT_EQ(results_.size(), 1u);
  }
}

TEST_F(RewardedVideoTest, ResultAfterTheCloseCompletesWhenItArrives) {
  CreateBridge();
  Show();
  Deliver("callback_didHideAdWithTag", "Reward");
  // One second lies inside the default wait, so the bridge is still holding out for a result.
  Wait(1.0);
  EXPECT_TRUE(results_.empty());
  Deliver("callback_didCompleteAdWithTag", "Reward");
  EXPECT_EQ(results_, std::vector<bool>{true});
  Wait(3.0);
  EXPECT_EQ(results_.size(), 1u) << "the cancelled wait does not complete again";
}

TEST_F(RewardedVideoTest, NoResultCompletesWithoutRewardWhenTheWaitEnds) {
  CreateBridge();
  Show();
  Deliver("callback_didHideAdWithTag", "Reward");
  // The default wait is bracketed from both sides: nothing after 1.8 seconds, a completion without
  // reward by 2.2. Changing kDefaultRewardWait beyond these bounds breaks this test.
  Wait(1.8);
  EXPECT_TRUE(results_.empty());
  Wait(0.4);
  EXPECT_EQ(results_, std::vector<bool>{false});
  Deliver("callback_didCompleteAdWithTag", "Reward");
  EXPECT_EQ(results_.size(), 1u) << "a late result finds no receiver";
}

TEST_F(RewardedVideoTest, ZeroWaitCompletesAtTheClose) {
  CreateBridge();
  Show(0.0f);
  Deliver("callback_didHideAdWithTag", "Reward");
  // With a wait of zero the completion belongs to the very frame that delivers the close; no
  // further frame is run.
  EXPECT_EQ(results_, std::vector<bool>{false});
}

TEST_F(RewardedVideoTest, NewRequestCancelsThePendingCompletion) {
  CreateBridge();
  std::vector<bool> first;
  // Called directly rather than through Show, so that the first request's completions go to a list
  // of their own.
  bridge_->ShowIncentivizedAd([&](bool rewarded) { first.push_back(rewarded); });
  Deliver("callback_didHideAdWithTag", "Reward");
  Show();
  // Long enough for the first request's wait to have ended. Neither list may grow: the first
  // request was cancelled, and the second video has not closed yet.
  Wait(3.0);
  EXPECT_TRUE(first.empty());
  EXPECT_TRUE(results_.empty());
  Deliver("callback_didCompleteAdWithTag", "Reward");
  Deliver("callback_didHideAdWithTag", "Reward");
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(results_, std::vector<bool>{true});
}

TEST_F(AndroidBridgeTest, VibrationReachesTheNativeSideOnlyWhileSwitchedOn) {
  Bridge* bridge = CreateBridge();
  bridge->TapticImpact(TapticImpactType::Heavy);
  // The enum crosses as its number: Heavy is 2 and, further down, Light is 0.
  EXPECT_EQ(native_->LastArgs("TapticImpact"), Args{2});

  KivUtils::SetIsOpenVibrateEffect(true);  // the settings switch: vibration off
  native_->ClearCalls();
  for (auto type : {TapticImpactType::Light, TapticImpactType::Medium, TapticImpactType::Heavy}) {
    bridge->TapticImpact(type);
  }
  EXPECT_EQ(native_->CountOf("TapticImpact"), 0);

  // Writes the stored setting directly. The same bridge obeys it at once, so the setting is read
  // at each impact and not kept from start-up.
  engine::PlayerPrefs::SetInt("is_vibrate_on", 1);
  bridge->TapticImpact(TapticImpactType::Light);
  EXPECT_EQ(native_->LastArgs("TapticImpact"), Args{0});
}

}  // namespace
}  // namespace game
