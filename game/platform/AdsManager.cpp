/*
 * Paces interstitials, runs rewarded videos and keeps a stored cool-down for each ad key. Both
 * kinds of ad reach the platform through Bridge() and report to analytics. The interstitial
 * interval counts from Awake() and then from the last request made with an ad available. A
 * rewarded video ends in a callback that holds its own copies and calls static methods: it starts
 * the cool-down, reports, then runs the caller's completion. The cool-down is kept as text:
 * SetRewardVideoCD() writes a local date-time to the preferences, and IsRewardVideoCD() parses it
 * back and compares it with the clock.
 */
#include "game/platform/AdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/RemoteSettings.h"
#include "game/platform/KivApplication.h"
#include "game/platform/NetworkReachabilityProbe.h"
#include "game/save/GameArchives.h"
#include "game/save/SKTools.h"
#include "game/startup/StringTemplate.h"
#include "game/ui/PopupTipsPanel.h"

#include <cstdint>
#include <cstdio>

namespace game {
namespace {

// Both fallbacks are in seconds, the unit of the clock values they are compared with or added to.
constexpr int kDefaultInterstitialInterval = 120;
constexpr int kDefaultRewardVideoCooldown = 30;
constexpr const char* kNotReadyTipKey = "@1050";

/// Sets key to value, replacing an entry of the same key so that no report carries a key twice.
void SetParam(AdsManager::Params& params, const std::string& key, engine::Analytics::Value value) {
  // A linear search keeps the order of the report: a replaced entry stays in its place, a new key
  // goes to the end.
  for (auto& [existing, existingValue] : params) {
    if (existing == key) {
      existingValue = std::move(value);
      return;
    }
  }
  params.emplace_back(key, std::move(value));
}

std::int64_t LocalSecondsOf(const engine::LocalDateTime& t) {
  return engine::Clock::ToLocalSeconds(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

}  // namespace

// Counting from start-up makes the first interstitial wait a full interval too; with the initial
// 0.0 it would be due at once.
void AdsManager::Awake() { s_last_show_ads_time = SKTools::GetCurrentTime(); }

KivApplication* AdsManager::Bridge() {
  // A failed lookup is not remembered, so a bridge that loads later is found by the next call.
  if (KivApplication* known = bridge_.get()) return known;
  bridge_ = KivApplication::Find();
  if (!bridge_) {
    engine::Log::Warning("AdsManager: no platform bridge \"{}\" is loaded; no ad can be shown",
                         KivApplication::kObjectName);
  }
  return bridge_.get();
}

void AdsManager::PlayInterstitialAd(const Params& parameters) {
  const double now = SKTools::GetCurrentTime();
  const int interval = engine::RemoteSettings::GetInt("show_interstitial_ads_time", kDefaultInterstitialInterval);
  // With an interval of 120, a request 119.5 seconds after the last one is dropped without a
  // report, and one at exactly 120 goes through.
  if (now - s_last_show_ads_time < interval) return;

  KivApplication* bridge = Bridge();
  if (bridge == nullptr || !bridge->IsInterstitialAdAvailable()) {
    // The clock is left alone so that the next allowed request tries again at once.
    GameArchives::AnalyticsEvent("interstitialFail", {{"network", NetworkReachabilityProbe::CurrentName()}});
    if (bridge != nullptr) bridge->ShowInterstitialAd();
    return;
  }

  s_last_show_ads_time = now;
  Params report{{"showLevel", std::int64_t{GameArchives::LevelIndex()}},
                {"type", std::string("finish")},
                {"action", std::string("start")}};
  // The caller's values are applied last and so win: a "type" passed in replaces "finish" instead
  // of adding a second "type".
  for (const auto& [key, value] : parameters) SetParam(report, key, value);
  GameArchives::AnalyticsEvent("af_ad_click");
  GameArchives::AnalyticsEvent("interstitial", std::move(report));
  bridge->ShowInterstitialAd();
}

void AdsManager::PlayIncentivizedAd(const std::string& adsKey, Completed completed, Params parameters, bool isCD,
                                    const std::string& eventName) {
  KivApplication* bridge = Bridge();
  if (bridge == nullptr || !bridge->IsIncentivizedAdAvailable()) {
    // The completion is dropped here without being called, so a caller must not wait for it to
    // restore its own state.
    ReportNotReady(adsKey);
    return;
  }
  // The completion may come seconds later, after this service is gone; it needs none of its state.
  bridge->ShowIncentivizedAd([adsKey, completed = std::move(completed), parameters = std::move(parameters), isCD,
                              eventName](bool rewarded) mutable {
    if (rewarded) {
      // The cool-down starts before the completion runs, so a panel that refreshes itself there
      // already sees the key cooling down.
      if (isCD) SetRewardVideoCD(adsKey);
      // Overwrites an "action" given by the caller. The parameters are moved out on the next line,
      // so the callback is good for one run.
      SetParam(parameters, "action", std::string("finish"));
      GameArchives::AnalyticsEvent(eventName, std::move(parameters));
      GameArchives::AnalyticsEvent("af_ad_click");
    } else {
      RewardVideoCancel(adsKey);
    }
    if (completed) completed(rewarded);
  });
}

void AdsManager::ReportNotReady(const std::string& adsKey) {
  // One report and one tip per failing key in a row: a player tapping the same button again
  // is not told twice.
  if (adsKey == lastFailType) return;
  lastFailType = adsKey;
  GameArchives::AnalyticsEvent("rewardedVideoFail", {{"action", std::string("fail")},
                                                      {"reason", std::string("notready")},
                                                      {"network", NetworkReachabilityProbe::CurrentName()}});
  const StringTemplate::RowPtr tip = StringTemplate::Tem(kNotReadyTipKey);
  if (!tip) {
    engine::Log::Error("StringTemplate: no row \"{}\" for the video-not-ready tip", kNotReadyTipKey);
    return;
  }
  PopupTipsPanel::PopupTips(tip->text);
}

void AdsManager::RewardVideoCancel(const std::string& /*type*/) {
  GameArchives::AnalyticsEvent(kRewardedVideoEvent,
                               {{"action", std::string("fail")}, {"reason", std::string("cancel")}});
}

void AdsManager::SetRewardVideoCD(const std::string& key) {
  const int cooldown = engine::RemoteSettings::GetInt("show_rewardVideoCD", kDefaultRewardVideoCooldown);
  // Adding on the seconds scale lets minutes, days and months carry by themselves: 30 seconds from
  // 23:59:50 ends at 00:00:20 of the next day.
  const std::int64_t end = engine::Clock::SecondsSince1970Local() + cooldown;
  engine::PlayerPrefs::SetString(REWARD_VIDEO_COOLDOWN_KEY_PREFIX + key,
                                 DateTimeText(engine::Clock::FromLocalSeconds(end)));
}

engine::LocalDateTime AdsManager::GetRewardVideoCDEndTime(const std::string& key) {
  const std::string prefsKey = REWARD_VIDEO_COOLDOWN_KEY_PREFIX + key;
  if (!engine::PlayerPrefs::HasKey(prefsKey)) return SmallestDateTime();
  const std::string text = engine::PlayerPrefs::GetString(prefsKey);
  if (const auto end = ParseDateTimeText(text)) return *end;
  engine::Log::Warning("preferences: \"{}\" holds \"{}\", which is no date-time; the cool-down counts as over",
                       prefsKey, text);
  return SmallestDateTime();
}

bool AdsManager::IsRewardVideoCD(const std::string& key) {
  // Both sides are local seconds since 1970. The comparison is strict, so the cool-down is over at
  // its very end second, and the smallest date-time, far below zero on this scale, counts as long
  // past.
  return static_cast<double>(LocalSecondsOf(GetRewardVideoCDEndTime(key))) > SKTools::GetCurrentTime();
}

std::string AdsManager::DateTimeText(const engine::LocalDateTime& t) {
  char text[32];
  // Fixed widths give 19 characters for years up to 9999, the exact length ParseDateTimeText()
  // demands.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

std::optional<engine::LocalDateTime> AdsManager::ParseDateTimeText(const std::string& text) {
  // A '0' stands for any digit; every other character must match itself. The array also holds the
  // terminating null, hence the - 1 below.
  static constexpr char kPattern[] = "0000-00-00 00:00:00";
  if (text.size() != sizeof kPattern - 1) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digitWanted = kPattern[i] == '0';
    const bool isDigit = text[i] >= '0' && text[i] <= '9';
    if (digitWanted ? !isDigit : text[i] != kPattern[i]) return std::nullopt;
  }
  // Needs no checks of its own, because the loop above has proved these positions to be digits:
  // "07" gives 0, then 0 * 10 + 7 = 7.
  const auto number = [&](std::size_t at, std::size_t length) {
    int value = 0;
    for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  engine::LocalDateTime t;
  t.year = number(0, 4);
  t.month = number(5, 2);
  t.day = number(8, 2);
  t.hour = number(11, 2);
  t.minute = number(14, 2);
  t.second = number(17, 2);
  // No field can be negative here, as a sign fails the pattern. The day has no upper limit yet,
  // since that depends on the month and year; the round trip below settles it.
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.hour > 23 || t.minute > 59 || t.second > 59) {
    return std::nullopt;
  }
  // A day past the month's end (2023-02-30) comes back as another date: not a real date-time.
  const engine::LocalDateTime normal = engine::Clock::FromLocalSeconds(LocalSecondsOf(t));
  if (normal.year != t.year || normal.month != t.month || normal.day != t.day) return std::nullopt;
  return normal;
}

engine::LocalDateTime AdsManager::SmallestDateTime() {
  return engine::Clock::FromLocalSeconds(engine::Clock::ToLocalSeconds(1, 1, 1, 0, 0, 0));
}

}  // namespace game
