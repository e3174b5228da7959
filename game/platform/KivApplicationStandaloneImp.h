/*
 * Gives desktop runs a full set of KivApplication operations, so that code holding only the base
 * type, such as KivMoreGame and KivMoreGameView, works without knowing which bridge it talks to.
 * The class adds no data members, so no call leaves a result here for a later one to read. The
 * using lines are needed because overriding one overload hides the base's other overloads of that
 * name; without them, calls made through this type would no longer find those.
 */
#pragma once

#include "game/platform/KivApplication.h"

#include <optional>
#include <string>

namespace game {

/// The desktop bridge: no native side. Each operation writes a log line naming itself; ads are
/// available half of the time and complete at once (a rewarded video with its reward); with
/// developer mode on, F5 reloads the current scene.
class KivApplicationStandaloneImp : public KivApplication {
 public:
  using KivApplication::AnalyticsCustom;
  using KivApplication::FBShareImage;
  using KivApplication::ShowBanner;
  using KivApplication::ShowIncentivizedAdForTag;
  using KivApplication::ShowInterstitialAdForTag;
  using KivApplication::ShowStaticInterstitialAdForTag;
  using KivApplication::Share;

  /// The developer keys.
  void Update() override;

  /// The operations as KivApplication documents them, each logged under its own name.
  void ShowBanner(bool isTop, const std::string& tag) override;
  void ShowBannerNoRemote(bool isTop) override;
  void HideBanner() override;
  void ShowInterstitialAdForTag(const std::string& tag, Callback completed) override;
  // The answer is not kept in this object, which has no field for it, so two queries in a row for
  // one tag can disagree. Ask once and act on that answer.
  bool IsInterstitialAdAvailableForTag(const std::string& tag) override;
  void ShowStaticInterstitialAdForTag(const std::string& tag, Callback completed) override;
  bool IsStaticInterstitialAdAvailableForTag(const std::string& tag) override;
  void ShowIncentivizedAdForTag(const std::string& tag, BoolCallback completed, float maxWaitingtimeForRewards) override;
  bool IsIncentivizedAdAvailableForTag(const std::string& tag) override;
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
  void InitAvidlyAdConfigWithGameAccountId(const std::string& gameAccountId, bool completeTask, int isPaid,
                                           Callback callback) override;
  StringMap GetAvidlyAdConfigWithPlacementID(const std::string& placementID) override;
  void RegisterLocalNotification() override;
  void AddLocalNotification(const std::string& notifiText, float waitSecond) override;
  void ClearAllLocalNotifications() override;
  // KivMoreGame::ManifestUrl puts this channel's name, in lower case, into the manifest's address,
  // so another value here makes desktop runs fetch another manifest.
  Channel channel() override;
  std::string udid() override;
  void Login() override;
  bool FacebookHasAuthorized() override;
  std::string FacebookUserId() override;
  void FacebookLogin(LoginCallback callback) override;
  void FacebookLogout() override;

 private:
  // The caller passes its own operation name, so that the shared draw can still be logged under
  // the query that asked.
  bool DrawAvailability(const char* operation, const std::string& tag);
};

}  // namespace game
