/*
 * Implements the part of the native bridge that the platforms share: start-up, native callbacks,
 * return reminders, image sharing and analytics forwarding. Awake names the object, reads the
 * remote switches and registers a handler for each callback message; a message then reaches its
 * callback_ method, which may update state, raise an event or report analytics. Posting
 * notifications, sharing files and native analytics are left to virtual methods, so the code here
 * prepares the arguments and hands them over. The archive subscriptions point to this object and
 * last from Awake to OnDestroy.
 */
#include "game/platform/KivApplication.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/ImageFile.h"
#include "engine/scene/Texture2D.h"
#include "engine/services/Folders.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/RemoteSettings.h"
#include "game/save/CPrefs.h"
#include "game/save/GameArchives.h"
#include "game/sound/Sound2D.h"
#include "game/sound/Sound3D.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace game {
namespace {

constexpr std::int64_t kDay = 86400;

/// One of the "|||"-separated alternatives of a message, drawn uniformly.
std::string PickAlternative(const std::string& message) {
  static constexpr std::string_view kSeparator = "|||";
  std::vector<std::string> alternatives;
  std::size_t begin = 0;
  // "a|||b" is split at 1: "a" is taken, begin moves to 4, and the rest, "b", is added after the
  // loop. A message without a separator yields itself, so the list is never empty when the draw is
  // made.
  for (std::size_t at = message.find(kSeparator); at != std::string::npos; at = message.find(kSeparator, begin)) {
    alternatives.push_back(message.substr(begin, at - begin));
    begin = at + kSeparator.size();
  }
  alternatives.push_back(message.substr(begin));
  // The index relies on Range leaving out its upper bound: two alternatives must draw 0 or 1.
  return alternatives[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(alternatives.size())))];
}

}  // namespace

bool KivApplication::s_DevMode = false;

void KivApplication::Awake() {
  gameObject()->SetName(kObjectName);
  gameObject()->AddComponent<Sound2D>();
  gameObject()->AddComponent<Sound3D>();
  CanShowBannerRemote = engine::RemoteSettings::GetBool("EnableBanner", false);
  CanAdsByRemote = engine::RemoteSettings::GetBool("CanAdsByRemote", true);
  engine::Object::DontDestroyOnLoad(gameObject());
  RegisterCallbacks();
  // Unsubscribing first keeps a single subscription should Awake run again; with two, each archive
  // event would be forwarded twice.
  GameArchives::Run().NativeAnalyticsSink.Unsubscribe(this, &KivApplication::OnArchiveAnalytics);
  GameArchives::Run().NativeAnalyticsSink.Subscribe(this, &KivApplication::OnArchiveAnalytics);
  GameArchives::Run().ShowBannerNoRemoteRequested.Unsubscribe(this, &KivApplication::OnArchiveBannerRequest);
  GameArchives::Run().ShowBannerNoRemoteRequested.Subscribe(this, &KivApplication::OnArchiveBannerRequest);
}

void KivApplication::OnDestroy() {
  GameArchives::Run().NativeAnalyticsSink.Unsubscribe(this, &KivApplication::OnArchiveAnalytics);
  GameArchives::Run().ShowBannerNoRemoteRequested.Unsubscribe(this, &KivApplication::OnArchiveBannerRequest);
}

void KivApplication::RegisterCallbacks() {
  using Receiver = void (KivApplication::*)(const std::string&);
  // These are the message names the native side sends, so they cannot be changed on this side
  // alone.
  static const std::pair<const char*, Receiver> kReceivers[] = {
      {"callback_bannerWasClicked", &KivApplication::callback_bannerWasClicked},
      {"callback_didShowAdWithTag", &KivApplication::callback_didShowAdWithTag},
      {"callback_didHideAdWithTag", &KivApplication::callback_didHideAdWithTag},
      {"callback_didClickAdWithTag", &KivApplication::callback_didClickAdWithTag},
      {"callback_didCompleteAdWithTag", &KivApplication::callback_didCompleteAdWithTag},
      {"callback_didFailToCompleteAdWithTag", &KivApplication::callback_didFailToCompleteAdWithTag},
      {"callback_fbShareResult", &KivApplication::callback_fbShareResult},
      {"callback_completeFacebookLogin", &KivApplication::callback_completeFacebookLogin},
      {"callback_failedFacebookLogin", &KivApplication::callback_failedFacebookLogin},
      {"callback_didInstallShortcut", &KivApplication::callback_didInstallShortcut},
      {"callback_registerNotificationResult", &KivApplication::callback_registerNotificationResult},
      {"callback_registerNotification_launch", &KivApplication::callback_registerNotification_launch},
  };
  for (const auto& [name, method] : kReceivers) {
    const auto receiver = method;  // clang 14 cannot capture a structured binding
    OnMessage(name, [this, receiver](const std::string& argument) { (this->*receiver)(argument); });
  }
}

// Forwards to the native side only; AnalyticsEvent would report to the engine's analytics as well.
void KivApplication::OnArchiveAnalytics(const std::string& eventName, const Params& params) {
  AnalyticsCustom(eventName, params);
}

void KivApplication::OnArchiveBannerRequest(bool isTop) { ShowBannerNoRemote(isTop); }

// Looks the object up by name at each call, which is why Awake has to set that name.
KivApplication* KivApplication::Find() {
  engine::GameObject* holder = engine::GameObject::Find(kObjectName);
  return holder != nullptr ? holder->GetComponent<KivApplication>() : nullptr;
}

void KivApplication::AddCommonLocalNotifications(const std::string& morrowMsg, const std::string& day357Msg,
                                                 const std::string& day468Msg) {
  const engine::LocalDateTime now = engine::Clock::LocalNow();
  // Counted in local time, so that midnight below is the start of the player's own day: at
  // 20:00:00, 72000 seconds are taken off.
  const std::int64_t nowSeconds =
      engine::Clock::ToLocalSeconds(now.year, now.month, now.day, now.hour, now.minute, now.second);
  const std::int64_t midnight = nowSeconds - (now.hour * 3600 + now.minute * 60 + now.second);
  // Subtracts in 64-bit integers and converts only the small difference, which a float holds
  // exactly. At 20:00, day 2 at 12:15 is 172800 + 44100 - 72000 = 144900 seconds away.
  const auto secondsUntil = [&](int days, int hour, int minute) {
    return static_cast<float>(midnight + days * kDay + hour * 3600 + minute * 60 - nowSeconds);
  };

  // Before six in the morning the player is still in "yesterday": the reminders keep their
  // evening and their day count from the day before.
  const bool beforeDawn = now.hour < 6;
  // By default the first reminder comes 24 hours from now. At 03:00 it moves to 22:00 of the same
  // date, 68400 seconds away; at 23:30 to 22:00 of the next, 81000 seconds away, so that it is not
  // due near midnight.
  float nextDay = static_cast<float>(kDay);
  if (beforeDawn) nextDay = secondsUntil(0, 22, 0);
  if (now.hour == 23) nextDay = secondsUntil(1, 22, 0);
  AddLocalNotification(PickAlternative(morrowMsg), nextDay);

  // Offset 2 is the third day when today counts as the first. Before dawn the offsets drop by one,
  // to 1, 3, 5 and 2, 4, 6, so at 03:00 the first 12:15 reminder is due on the next date.
  const int shift = beforeDawn ? 1 : 0;
  for (int day : {2, 4, 6}) AddLocalNotification(PickAlternative(day357Msg), secondsUntil(day - shift, 12, 15));
  for (int day : {3, 5, 7}) AddLocalNotification(PickAlternative(day468Msg), secondsUntil(day - shift, 18, 15));
}

std::optional<std::string> KivApplication::WriteShareImage(const engine::Texture2D& image) {
  // The name is fixed, so each share overwrites the image of the one before.
  const std::filesystem::path file = engine::Folders::Data() / "temp_share_image.png";
  if (!engine::ImageFile::WritePng(file, image.width(), image.height(), image.rawPixels().data())) return std::nullopt;
  return file.string();
}

void KivApplication::Share(const engine::Texture2D& image) {
  if (const auto path = WriteShareImage(image)) Share("", *path);
}

void KivApplication::FBShareImage(const std::string& hashTag, const engine::Texture2D& image, StringCallback callback) {
  if (const auto path = WriteShareImage(image)) FBShareImage(hashTag, *path, std::move(callback));
}

void KivApplication::ReportScoreToLeaderboard(std::int64_t /*score*/, const std::string& /*boardId*/) {
  // This platform has no game service of its own; leaderboardSupported() says so to callers.
}

// Only answers with the virtual leaderboardSupported; a platform that overrides that one must
// override this method too if a page is to open.
bool KivApplication::ShowLeaderboard() { return leaderboardSupported(); }

bool KivApplication::ShowAchievements() { return leaderboardSupported(); }

bool KivApplication::ReportAchievement(std::int64_t /*score*/, const std::string& /*boardId*/) {
  return leaderboardSupported();
}

void KivApplication::OnMiniMoreGameClick(const std::string& url) { engine::Log::Info("OnMiniMoreGameClick:{}", url); }

// For nullopt the engine's analytics gets an empty list, while the native side still learns that
// no parameters were given.
void KivApplication::AnalyticsEvent(const std::string& eventName, const std::optional<Params>& params) {
  engine::Analytics::LogEvent(eventName, params.value_or(Params{}));
  AnalyticsCustom(eventName, params);
}

void KivApplication::AnalyticsEvent(const std::string& eventName, const std::string& key, const Value& value) {
  AnalyticsEvent(eventName, Params{{key, value}});
}

void KivApplication::AnalyticsEvent(const std::string& eventName) { AnalyticsEvent(eventName, std::nullopt); }

void KivApplication::callback_bannerWasClicked(const std::string& tag) {
  engine::Log::Info("NAV-callback_bannerWasClicked {}", tag);
  onBannerWasClicked.Raise();
}

void KivApplication::callback_didShowAdWithTag(const std::string& tag) {
  engine::Log::Info("NAV-callback_didShowAdWithTag {}", tag);
  // Cleared before the event, so that no reward of an earlier video is read for the ad now
  // showing.
  HasGettedADRewards = false;
  onDidShowAd.Raise();
}

// Leaves HasGettedADRewards alone, so a result that arrived before the ad closed stays readable.
void KivApplication::callback_didHideAdWithTag(const std::string& tag) {
  engine::Log::Info("NAV-callback_didHideAdWithTag {}", tag);
  onDidHideAd.Raise();
}

void KivApplication::callback_didClickAdWithTag(const std::string& tag) {
  engine::Log::Info("NAV-callback_didClickAdWithTag {}", tag);
  onADWasClicked.Raise();
}

void KivApplication::callback_didCompleteAdWithTag(const std::string& tag) {
  engine::Log::Info("NAV-callback_didCompleteAdWithTag {}", tag);
  // Set before raising, so listeners that read the flag already see the new result.
  HasGettedADRewards = true;
  onDidCompleteAdRewards.Raise();
}

void KivApplication::callback_didFailToCompleteAdWithTag(const std::string& tag) {
  engine::Log::Info("NAV-callback_didFailToCompleteAdWithTag {}", tag);
  HasGettedADRewards = false;
  onDidCompleteAdRewardsFailed.Raise();
}

void KivApplication::callback_fbShareResult(const std::string& result) {
  engine::Log::Info("callback_fbShareResult :{}", result);
  if (mShareCallback) mShareCallback(result);
}

void KivApplication::callback_completeFacebookLogin(const std::string& userId) {
  engine::Log::Info("NAV-callback_completeFacebookLogin");
  onFacebookLogin.Raise(true, userId);
}

void KivApplication::callback_failedFacebookLogin(const std::string& /*argument*/) {
  engine::Log::Info("NAV-callback_failedFacebookLogin");
  onFacebookLogin.Raise(false, "");
}

void KivApplication::callback_didInstallShortcut(const std::string& /*argument*/) { onInstallShortcutSuccess.Raise(); }

// Reports the first valid answer and then no more: the stored key, whether 1 or 0, marks it as
// done. Another text returns before the key is written, so a later "1" or "0" still counts.
void KivApplication::callback_registerNotificationResult(const std::string& result) {
  static constexpr const char* kKey = "regNotifyResult";
  if (engine::PlayerPrefs::HasKey(kKey)) return;
  if (result != "1" && result != "0") return;
  const bool granted = result == "1";
  AnalyticsEvent(kKey, "result", Value(granted));
  engine::PlayerPrefs::SetInt(kKey, granted ? 1 : 0);
}

// Unlike the permission answer, a launch is reported each time its message arrives.
void KivApplication::callback_registerNotification_launch(const std::string& /*argument*/) {
  AnalyticsEvent("regNotifyLanuch");
}

bool KivApplication::VibrationOn() { return engine::PlayerPrefs::GetInt("is_vibrate_on", 1) != 0; }

std::string KivApplication::ValueText(const Value& value) {
  struct Text {
    std::string operator()(std::int64_t number) const { return std::to_string(number); }
    std::string operator()(double number) const { return CPrefs::DoubleToString(number); }
    std::string operator()(bool flag) const { return flag ? "True" : "False"; }
    std::string operator()(const std::string& text) const { return text; }
  };
  return std::visit(Text{}, value);
}

// With level = 3 and win = true the text grows to "level,3,win,True," and the last comma is
// dropped. Empty parameters give an empty text, on which pop_back is not allowed.
std::string KivApplication::ParamsText(const Params& params) {
  std::string text;
  for (const auto& [key, value] : params) {
    text += key;
    text += ',';
    text += ValueText(value);
    text += ',';
  }
  if (!text.empty()) text.pop_back();
  return text;
}

}  // namespace game
