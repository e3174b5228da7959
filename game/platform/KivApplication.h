#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/EventDelegates.h"
#include "engine/services/Analytics.h"
#include "game/platform/Channel.h"
#include "game/platform/TapticImpactType.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {
class Texture2D;
}

namespace game {

/// The game's one door to the phone's native side: advertising, vibration, analytics, local
/// notifications, sharing, rating, leaderboards, the install channel, and the callbacks the
/// native services send back as messages to the object "__kivapplication__". One instance lives
/// for the whole run on the application object; each platform derives its implementation.
class KivApplication : public engine::Component {
 public:
  /// A completion with no result.
  using Callback = std::function<void()>;
  /// A completion with a success flag.
  using BoolCallback = std::function<void(bool)>;
  /// A completion with a text result.
  using StringCallback = std::function<void(const std::string&)>;
  /// A login result: success and the user id.
  using LoginCallback = std::function<void(bool, const std::string&)>;
  /// Analytics parameters in order, with typed values.
  using Params = engine::Analytics::Params;
  /// One analytics parameter value.
  using Value = engine::Analytics::Value;
  /// Text parameters of the attribution events and ad configurations.
  using StringMap = std::map<std::string, std::string>;

  /// The name of the bridge's object; the native side addresses its callbacks to it.
  static constexpr const char* kObjectName = "__kivapplication__";
  /// Seconds a rewarded video waits for its reward result after it closes, unless told otherwise.
  static constexpr float kDefaultRewardWait = 2.0f;
  /// Whether the developer keys act (the executable sets it when run with --dev).
  static bool s_DevMode;
  /// The bridge loaded now (on its object "__kivapplication__"), or nullptr.
  static KivApplication* Find();

  /// A banner was tapped.
  engine::ED_Void onBannerWasClicked;
  /// A full-screen ad was tapped.
  engine::ED_Void onADWasClicked;
  /// A full-screen ad opened.
  engine::ED_Void onDidShowAd;
  /// A full-screen ad closed.
  engine::ED_Void onDidHideAd;
  /// A rewarded video was watched to its reward.
  engine::ED_Void onDidCompleteAdRewards;
  /// A rewarded video ended without reward.
  engine::ED_Void onDidCompleteAdRewardsFailed;
  /// The result of a Facebook login: success and the user id.
  engine::Delegate<void(bool, std::string)> onFacebookLogin;
  /// A home-screen shortcut was installed.
  engine::ED_Void onInstallShortcutSuccess;

  /// Whether the last rewarded video earned its reward.
  bool HasGettedADRewards = false;
  /// Remote switch: ads may be shown at all ("CanAdsByRemote").
  bool CanAdsByRemote = true;
  /// Remote switch: banners may be shown by the remote-governed call ("EnableBanner").
  bool CanShowBannerRemote = false;
  /// The pending receiver of a Facebook share's result.
  StringCallback mShareCallback;

  /// Start-up: names the object, adds the sound players, reads the remote switches, survives
  /// scene loads, listens for the native callbacks and the archive's analytics and banner asks.
  void Awake() override;
  /// Stops listening to the archive.
  void OnDestroy() override;

  /// Shows a banner (only while both remote switches allow it).
  virtual void ShowBanner(bool isTop, const std::string& tag) = 0;
  /// ShowBanner with the tag "Banner".
  virtual void ShowBanner(bool isTop) { ShowBanner(isTop, "Banner"); }
  /// Shows the banner tagged "Banner" whatever "EnableBanner" says (ads must still be allowed).
  virtual void ShowBannerNoRemote(bool isTop) = 0;
  /// Hides the banner.
  virtual void HideBanner() = 0;

  /// The interstitial tagged "Interstitial"; completed runs when it closes (at once without one).
  virtual void ShowInterstitialAd(Callback completed) { ShowInterstitialAdForTag("Interstitial", std::move(completed)); }
  /// The interstitial tagged "Interstitial", with no completion.
  virtual void ShowInterstitialAd() { ShowInterstitialAdForTag("Interstitial"); }
  /// Shows an interstitial; completed runs when it closes, or at once when none is available.
  virtual void ShowInterstitialAdForTag(const std::string& tag, Callback completed) = 0;
  /// ShowInterstitialAdForTag with no completion.
  virtual void ShowInterstitialAdForTag(const std::string& tag) { ShowInterstitialAdForTag(tag, nullptr); }
  /// Whether an interstitial tagged "Interstitial" can be shown.
  virtual bool IsInterstitialAdAvailable() { return IsInterstitialAdAvailableForTag("Interstitial"); }
  /// Whether an interstitial of the tag can be shown (never while ads are switched off remotely).
  virtual bool IsInterstitialAdAvailableForTag(const std::string& tag) = 0;

  /// The static interstitial tagged "StaticInterstitial"; completed runs when it closes.
  virtual void ShowStaticInterstitialAd(Callback completed) {
    ShowStaticInterstitialAdForTag("StaticInterstitial", std::move(completed));
  }
  /// The static interstitial tagged "StaticInterstitial", with no completion.
  virtual void ShowStaticInterstitialAd() { ShowStaticInterstitialAdForTag("StaticInterstitial"); }
  /// Shows a static interstitial; completed runs when it closes, or at once when none is available.
  virtual void ShowStaticInterstitialAdForTag(const std::string& tag, Callback completed) = 0;
  /// ShowStaticInterstitialAdForTag with no completion.
  virtual void ShowStaticInterstitialAdForTag(const std::string& tag) { ShowStaticInterstitialAdForTag(tag, nullptr); }
  /// Whether a static interstitial tagged "StaticInterstitial" can be shown.
  virtual bool IsStaticInterstitialAdAvailable() { return IsStaticInterstitialAdAvailableForTag("StaticInterstitial"); }
  /// Whether a static interstitial of the tag can be shown.
  virtual bool IsStaticInterstitialAdAvailableForTag(const std::string& tag) = 0;

  /// A rewarded video with the empty tag.
  virtual void ShowIncentivizedAd(BoolCallback completed, float maxWaitingtimeForRewards) {
    ShowIncentivizedAdForTag("", std::move(completed), maxWaitingtimeForRewards);
  }
  /// A rewarded video with the empty tag and the default wait.
  virtual void ShowIncentivizedAd(BoolCallback completed) { ShowIncentivizedAd(std::move(completed), kDefaultRewardWait); }
  /// Shows a rewarded video; completed(rewarded) runs once, after it closed and its result came
  /// (or the wait passed without one). The caller tests availability first.
  virtual void ShowIncentivizedAdForTag(const std::string& tag, BoolCallback completed, float maxWaitingtimeForRewards) = 0;
  /// ShowIncentivizedAdForTag with the default wait.
  virtual void ShowIncentivizedAdForTag(const std::string& tag, BoolCallback completed) {
    ShowIncentivizedAdForTag(tag, std::move(completed), kDefaultRewardWait);
  }
  /// Whether a rewarded video with the empty tag can be shown.
  virtual bool IsIncentivizedAdAvailable() { return IsIncentivizedAdAvailableForTag(""); }
  /// Whether a rewarded video of the tag can be shown (never while ads are switched off remotely).
  virtual bool IsIncentivizedAdAvailableForTag(const std::string& tag) = 0;

  /// Whether a native ad can be shown.
  virtual bool IsNativeAdAvailable() { return true; }
  /// The description of the native ad to show; empty when there is none.
  virtual std::string LoadNativeAdInfo() { return ""; }
  /// Reports a tap on a native ad.
  virtual void ClickNativeAd(const std::string& /*adId*/) {}
  /// Shows the animated promotion ad at a screen place.
  virtual void ShowGifAds(int /*x*/, int /*y*/, int /*rotate*/, float /*scale*/) {}
  /// Hides the animated promotion ad.
  virtual void HideGifAds() {}

  /// Opens the mail composer.
  virtual void SendEmail(const std::string& subject, const std::string& recipients, const std::string& emailBody) = 0;
  /// Quits the application.
  virtual void QuitApp() = 0;
  /// Opens the store page for rating.
  virtual void RateByUrl() = 0;
  /// Asks for a rating inside the game.
  virtual void RateInGame() = 0;
  /// Whether a rating can be asked for inside the game.
  virtual bool CanRateInGame() = 0;
  /// A haptic tap of the strength; nothing while vibration is switched off.
  virtual void TapticImpact(TapticImpactType type) = 0;

  /// Shares a text and an image file.
  virtual void Share(const std::string& text, const std::string& imagePath) = 0;
  /// Shares an image file.
  void Share(const std::string& imagePath) { Share("", imagePath); }
  /// Shares an image: writes it as a PNG into the data folder, then shares that file.
  void Share(const engine::Texture2D& image);
  /// Shares a text on Facebook; callback receives the result.
  virtual void FBShareText(const std::string& text, const std::string& hashTag, StringCallback callback) = 0;
  /// Shares an image file on Facebook; callback receives the result.
  virtual void FBShareImage(const std::string& hashTag, const std::string& imagePath, StringCallback callback) = 0;
  /// Shares an image on Facebook: writes it as a PNG into the data folder, then shares that file.
  void FBShareImage(const std::string& hashTag, const engine::Texture2D& image, StringCallback callback);

  /// An attribution event with text parameters.
  virtual void KochavaCustomEvent(const std::string& eventName, const StringMap& params) = 0;
  /// An attribution event with one parameter.
  virtual void KochavaCustomEvent(const std::string& eventName, const std::string& key, const std::string& value) {
    KochavaCustomEvent(eventName, StringMap{{key, value}});
  }
  /// An attribution event with no parameters.
  virtual void KochavaCustomEvent(const std::string& eventName) { KochavaCustomEvent(eventName, StringMap{}); }
  /// An attribution event for a watched ad.
  virtual void KochavaAdViewEvent(const std::string& value) = 0;

  /// An analytics event to the native side; nullopt passes no parameters at all.
  virtual void AnalyticsCustom(const std::string& eventName, const std::optional<Params>& params) = 0;
  /// An analytics event with one parameter to the native side.
  void AnalyticsCustom(const std::string& eventName, const std::string& key, const Value& value) {
    AnalyticsCustom(eventName, Params{{key, value}});
  }
  /// An analytics event with no parameters to the native side.
  void AnalyticsCustom(const std::string& eventName) { AnalyticsCustom(eventName, std::nullopt); }
  /// An analytics event with one bare value to the native side.
  virtual void AnalyticsCustomSingleParam(const std::string& eventName, const Value& value) = 0;

  /// A level was started (for the native analytics).
  virtual void UmengLevelStart(const std::string& /*level*/) {}
  /// A level was failed.
  virtual void UmengLevelFail(const std::string& /*level*/) {}
  /// A level was finished.
  virtual void UmengLevelFinish(const std::string& /*level*/) {}
  /// The player's level.
  virtual void UmengSetUserLevel(int /*levelNo*/) {}
  /// A loading step.
  virtual void GameLoad(const std::string& /*step*/) {}
  /// A tracking event with text parameters.
  virtual void HeEventTrack(const std::string& /*eventName*/, const StringMap& /*params*/) {}
  /// A tracking event.
  virtual void ReYunTrackEvent(const std::string& /*eventName*/) {}

  /// Sets up the ad configuration service for a game account; callback runs when it is ready.
  virtual void InitAvidlyAdConfigWithGameAccountId(const std::string& gameAccountId, bool completeTask, int isPaid,
                                                   Callback callback) = 0;
  /// The ad configuration of a placement.
  virtual StringMap GetAvidlyAdConfigWithPlacementID(const std::string& placementID) = 0;

  /// Asks for permission to post local notifications.
  virtual void RegisterLocalNotification() = 0;
  /// Schedules a local notification waitSecond seconds from now.
  virtual void AddLocalNotification(const std::string& notifiText, float waitSecond) = 0;
  /// Cancels every scheduled local notification.
  virtual void ClearAllLocalNotifications() = 0;
  /// Schedules the return reminders: the next evening, days 3, 5, 7 at 12:15 and days 4, 6, 8 at
  /// 18:15; each message may hold alternatives separated by "|||", one drawn per reminder.
  void AddCommonLocalNotifications(const std::string& morrowMsg, const std::string& day357Msg,
                                   const std::string& day468Msg);

  /// Whether leaderboards can be used.
  virtual bool leaderboardSupported() { return false; }
  /// Signs in to the leaderboards.
  virtual void LoginLeaderboard() {}
  /// Reports a score to a leaderboard (when leaderboards can be used).
  virtual void ReportScoreToLeaderboard(std::int64_t score, const std::string& boardId);
  /// Opens the leaderboards; returns whether they can be used.
  virtual bool ShowLeaderboard();
  /// Opens the achievements; returns whether they can be used.
  virtual bool ShowAchievements();
  /// Reports an achievement's progress; returns whether leaderboards can be used.
  virtual bool ReportAchievement(std::int64_t score, const std::string& boardId);

  /// The store the game was installed from.
  virtual Channel channel() = 0;
  /// The device's id.
  virtual std::string udid() = 0;
  /// Signs the player in to the platform's game services.
  virtual void Login() {}

  /// Whether Facebook has authorised the game.
  virtual bool FacebookHasAuthorized() = 0;
  /// The Facebook user id; empty when not signed in.
  virtual std::string FacebookUserId() = 0;
  /// Signs in to Facebook; callback(success, user id).
  virtual void FacebookLogin(LoginCallback callback) = 0;
  /// Signs out of Facebook.
  virtual void FacebookLogout() = 0;

  /// Whether the platform's own more-games page is offered.
  virtual bool IsNeedShowMoreGame() { return false; }
  /// Opens the platform's more-games page.
  virtual void MoreGameClick() {}
  /// Whether the home-screen shortcut is installed.
  virtual bool IsInstallShortcut() { return true; }
  /// Installs the home-screen shortcut.
  virtual void InstallShortcut() {}
  /// A promoted game's link was tapped.
  virtual void OnMiniMoreGameClick(const std::string& url);

  /// Reports an event to the engine's analytics service and to the native side.
  void AnalyticsEvent(const std::string& eventName, const std::optional<Params>& params);
  /// AnalyticsEvent with one parameter.
  void AnalyticsEvent(const std::string& eventName, const std::string& key, const Value& value);
  /// AnalyticsEvent with no parameters.
  void AnalyticsEvent(const std::string& eventName);

  /// Native callback: a banner was tapped.
  void callback_bannerWasClicked(const std::string& tag);
  /// Native callback: a full-screen ad opened.
  void callback_didShowAdWithTag(const std::string& tag);
  /// Native callback: a full-screen ad closed.
  void callback_didHideAdWithTag(const std::string& tag);
  /// Native callback: a full-screen ad was tapped.
  void callback_didClickAdWithTag(const std::string& tag);
  /// Native callback: a rewarded video earned its reward.
  void callback_didCompleteAdWithTag(const std::string& tag);
  /// Native callback: a rewarded video ended without reward.
  void callback_didFailToCompleteAdWithTag(const std::string& tag);
  /// Native callback: the result of a Facebook share.
  void callback_fbShareResult(const std::string& result);
  /// Native callback: a Facebook login succeeded.
  void callback_completeFacebookLogin(const std::string& userId);
  /// Native callback: a Facebook login failed.
  void callback_failedFacebookLogin(const std::string& argument);
  /// Native callback: the home-screen shortcut was installed.
  void callback_didInstallShortcut(const std::string& argument);
  /// Native callback: the answer to the notification permission request ("1" or "0").
  void callback_registerNotificationResult(const std::string& result);
  /// Native callback: the game was launched from a notification.
  void callback_registerNotification_launch(const std::string& argument);

 protected:
  /// Whether vibration is switched on ("is_vibrate_on", on by default).
  static bool VibrationOn();
  /// A value's text as the native side reads it (bools as "True"/"False").
  static std::string ValueText(const Value& value);
  /// Parameters as one text: key, value, key, value ... joined by commas.
  static std::string ParamsText(const Params& params);
  /// Writes an image to share as "temp_share_image.png" in the data folder; its path, or
  /// nullopt (logged) when it cannot be written.
  static std::optional<std::string> WriteShareImage(const engine::Texture2D& image);

 private:
  void RegisterCallbacks();
  void OnArchiveAnalytics(const std::string& eventName, const Params& params);
  void OnArchiveBannerRequest(bool isTop);
};

}  // namespace game
