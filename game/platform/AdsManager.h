#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Ref.h"
#include "engine/services/Analytics.h"
#include "game/ui/Singleton.h"

#include <functional>
#include <optional>
#include <string>

namespace game {

class KivApplication;

/// The game's one entry point for advertisements: paces interstitials (at most one per remotely
/// set interval), runs rewarded videos with their reports, tells the player once per failing ad
/// key when no rewarded video is ready, and keeps per-key rewarded-video cool-downs. Panels ask
/// it, never the platform bridge. One service per run, surviving scene loads.
class AdsManager : public Singleton<AdsManager> {
 public:
  static constexpr const char* kTypeName = "AdsManager";
  /// Prefix of the cool-down preference keys.
  static constexpr const char* REWARD_VIDEO_COOLDOWN_KEY_PREFIX = "RewardVideoCD_";
  /// The report name of a rewarded video unless the caller names another.
  static constexpr const char* kRewardedVideoEvent = "rewardedVideo";

  /// Analytics parameters in order, with typed values.
  using Params = engine::Analytics::Params;
  /// Receives whether the rewarded video earned its reward.
  using Completed = std::function<void(bool)>;

  /// When the last interstitial was requested: local seconds since 1970, with fraction.
  double s_last_show_ads_time = 0.0;
  /// Ad key of the last not-ready report.
  std::string lastFailType;

  /// Starts the interval clock.
  void Awake() override;

  /// Shows an interstitial when the interval since the last one has passed; parameters join the
  /// "interstitial" report.
  void PlayInterstitialAd(const Params& parameters = {});

  /// Shows a rewarded video for adsKey; completed(rewarded) runs once it is over, and never when
  /// no video is ready (the player gets a tip instead). On a reward the video is reported under
  /// eventName with parameters and "action" = "finish", and with isCD the key starts a cool-down.
  void PlayIncentivizedAd(const std::string& adsKey, Completed completed, Params parameters, bool isCD,
                          const std::string& eventName);
  /// The rewarded video with no cool-down, reported as "rewardedVideo".
  void PlayIncentivizedAd(const std::string& adsKey, Completed completed, Params parameters = {}) {
    PlayIncentivizedAd(adsKey, std::move(completed), std::move(parameters), false, kRewardedVideoEvent);
  }
  /// The rewarded video, reported as "rewardedVideo".
  void PlayIncentivizedAd(const std::string& adsKey, Completed completed, Params parameters, bool isCD) {
    PlayIncentivizedAd(adsKey, std::move(completed), std::move(parameters), isCD, kRewardedVideoEvent);
  }
  /// The rewarded video with no cool-down, reported under eventName.
  void PlayIncentivizedAd(const std::string& adsKey, Completed completed, Params parameters,
                          const std::string& eventName) {
    PlayIncentivizedAd(adsKey, std::move(completed), std::move(parameters), false, eventName);
  }
  /// The same for a literal name (which would otherwise pick the cool-down flag).
  void PlayIncentivizedAd(const std::string& adsKey, Completed completed, Params parameters, const char* eventName) {
    PlayIncentivizedAd(adsKey, std::move(completed), std::move(parameters), false, std::string(eventName));
  }

  /// Reports a rewarded video that ended without its reward (the ad key is not reported).
  static void RewardVideoCancel(const std::string& type);

  /// Starts the cool-down of key: it ends "show_rewardVideoCD" seconds from now.
  static void SetRewardVideoCD(const std::string& key);
  /// When the cool-down of key ends; the smallest date-time when none was ever set.
  static engine::LocalDateTime GetRewardVideoCDEndTime(const std::string& key);
  /// Whether the cool-down of key has not ended yet.
  static bool IsRewardVideoCD(const std::string& key);

  /// The stored text of a date-time: "YYYY-MM-DD hh:mm:ss", zero-padded.
  static std::string DateTimeText(const engine::LocalDateTime& dateTime);
  /// The date-time of such a text; nullopt when the text is not one.
  static std::optional<engine::LocalDateTime> ParseDateTimeText(const std::string& text);
  /// 0001-01-01 00:00:00, the end of a cool-down never set.
  static engine::LocalDateTime SmallestDateTime();

 private:
  KivApplication* Bridge();
  void ReportNotReady(const std::string& adsKey);

  engine::Ref<KivApplication> bridge_;
};

}  // namespace game
