#pragma once

#include "game/platform/KivApplication.h"
#include "game/platform/NativeArg.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class NativeBridge;

/// The Android bridge: every operation becomes a static call on the native class
/// com.kivora.UBridge, whose services answer through the callback messages.
class KivApplicationAndroidImp : public KivApplication {
 public:
  /// The qualified name of the native class.
  static constexpr const char* kNativeClassName = "com.kivora.UBridge";

  using KivApplication::AnalyticsCustom;
  using KivApplication::FBShareImage;
  using KivApplication::ShowBanner;
  using KivApplication::ShowIncentivizedAdForTag;
  using KivApplication::ShowInterstitialAdForTag;
  using KivApplication::ShowStaticInterstitialAdForTag;
  using KivApplication::Share;

  /// Handle of the native class; nullptr when the platform has none.
  std::shared_ptr<NativeBridge> mJavaClassUBridge;
  /// The completion receiver of the current interstitial.
  Callback _lastCompleteInterstitialAdCallback;
  /// The completion receiver of the current static interstitial.
  Callback _lastCompleteStaticInterstitialAdCallback;
  /// Seconds to wait for the reward result after the current rewarded video closed.
  float _DelayCompleted = 0.0f;
  /// The completion receiver of the current rewarded video.
  BoolCallback _lastCompleteIncentivizedADCallback;

  /// Obtains the native class, then the bridge's start-up.
  void Awake() override;

  /// The operations as KivApplication documents them, each a call on the native class (or the
  /// base behaviour where Android has nothing to add).
  void ShowBanner(bool isTop, const std::string& tag) override;
  void ShowBannerNoRemote(bool isTop) override;
  void HideBanner() override;
  void ShowInterstitialAdForTag(const std::string& tag, Callback completed) override;
  bool IsInterstitialAdAvailableForTag(const std::string& tag) override;
  void ShowStaticInterstitialAdForTag(const std::string& tag, Callback completed) override;
  bool IsStaticInterstitialAdAvailableForTag(const std::string& tag) override;
  void ShowIncentivizedAdForTag(const std::string& tag, BoolCallback completed, float maxWaitingtimeForRewards) override;
  bool IsIncentivizedAdAvailableForTag(const std::string& tag) override;
  void ShowGifAds(int x, int y, int rotate, float scale) override;
  void HideGifAds() override;
  void SendEmail(const std::string& subject, const std::string& recipients, const std::string& emailBody) override;
  void QuitApp() override;
  void RateByUrl() override;
  void RateInGame() override;
  bool CanRateInGame() override;
  void TapticImpact(TapticImpactType type) override;
  void Share(const std::string& text, const std::string& imagePath) override;
  void FBShareText(const std::string& text, const std::string& hashTag, StringCallback callback) override;
  void FBShareImage(const std::string& hashTag, const std::string& imagePath, StringCallback callback) override;
  void KochavaCustomEvent(const std::string& eventName, const StringMap& params) override;
  void KochavaAdViewEvent(const std::string& value) override;
  void AnalyticsCustom(const std::string& eventName, const std::optional<Params>& params) override;
  void AnalyticsCustomSingleParam(const std::string& eventName, const Value& value) override;
  void UmengLevelStart(const std::string& level) override;
  void UmengLevelFail(const std::string& level) override;
  void UmengLevelFinish(const std::string& level) override;
  void UmengSetUserLevel(int levelNo) override;
  void ReYunTrackEvent(const std::string& eventName) override;
  void InitAvidlyAdConfigWithGameAccountId(const std::string& gameAccountId, bool completeTask, int isPaid,
                                           Callback callback) override;
  StringMap GetAvidlyAdConfigWithPlacementID(const std::string& placementID) override;
  void RegisterLocalNotification() override;
  void AddLocalNotification(const std::string& notifiText, float waitSecond) override;
  void ClearAllLocalNotifications() override;
  bool leaderboardSupported() override;
  void ReportScoreToLeaderboard(std::int64_t score, const std::string& boardId) override;
  bool ShowLeaderboard() override;
  bool ShowAchievements() override;
  bool ReportAchievement(std::int64_t score, const std::string& boardId) override;
  Channel channel() override;
  std::string udid() override;
  void Login() override;
  bool FacebookHasAuthorized() override;
  std::string FacebookUserId() override;
  void FacebookLogin(LoginCallback callback) override;
  void FacebookLogout() override;
  bool IsNeedShowMoreGame() override;
  void MoreGameClick() override;

 private:
  void Call(const std::string& method, const std::vector<NativeArg>& args = {});
  bool CallBool(const std::string& method, const std::vector<NativeArg>& args = {});
  std::optional<std::string> CallString(const std::string& method, const std::vector<NativeArg>& args = {});
  NativeBridge* Native(const std::string& method);

  void OnInterstitialHidden();
  void OnStaticInterstitialHidden();
  void OnIncentivizedHidden();
  void OnIncentivizedResult();
  void CompleteIncentivized();
  void ReleaseIncentivizedHandlers();
};

}  // namespace game
