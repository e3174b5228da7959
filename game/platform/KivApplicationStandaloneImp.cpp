/*
 * Stands in for the platform services on desktop, mostly by writing each request to the log. Ad
 * shows, the ad configuration start and the Facebook login run their callbacks before returning,
 * so no event subscriptions or timers are involved. Ad availability is drawn at random behind the
 * remote switch, while the channel, the device identifier and the login state are constants.
 * Update adds a developer shortcut that reloads the current scene.
 */
#include "game/platform/KivApplicationStandaloneImp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"

namespace game {

// Works only with s_DevMode on; that flag is tested first, so the key is not even polled
// otherwise.
void KivApplicationStandaloneImp::Update() {
  if (!s_DevMode || !engine::Input::GetKeyDown(engine::KeyCode::F5)) return;
  // The active scene can be null, in which case the key press does nothing. Otherwise the scene is
  // loaded again under its own name.
  if (engine::Scene* scene = engine::SceneManager::GetActiveScene()) {
    engine::Log::Info("Reloading scene {}", scene->name());
    engine::SceneManager::LoadScene(scene->name());
  }
}

// Shared by the three availability queries. Each call draws afresh, so asking twice about the same
// tag can give different answers. With CanAdsByRemote off the answer is false and no random number
// is drawn.
bool KivApplicationStandaloneImp::DrawAvailability(const char* operation, const std::string& tag) {
  // Half of the queries find an ad, so that both paths of the game get exercised on desktop.
  const bool available = CanAdsByRemote && engine::Random::Range(0, 2) == 1;
  engine::Log::Info("{}:{} -> {}", operation, tag, available);
  return available;
}

void KivApplicationStandaloneImp::ShowBanner(bool isTop, const std::string& tag) {
  engine::Log::Info("ShowBanner: isTop={} tag={}", isTop, tag);
}

void KivApplicationStandaloneImp::ShowBannerNoRemote(bool isTop) {
  engine::Log::Info("ShowBannerNoRemote: isTop={}", isTop);
}

void KivApplicationStandaloneImp::HideBanner() { engine::Log::Info("HideBanner"); }

// Completes inside the call and does not consult the availability query: a show requested right
// after a false answer still completes. On Android the completion of an ad that is shown waits for
// the hide event, so code tested only here may miss problems of late completion.
void KivApplicationStandaloneImp::ShowInterstitialAdForTag(const std::string& tag, Callback completed) {
  engine::Log::Info("ShowInterstitialAdForTag:{}", tag);
  if (completed) completed();
}

bool KivApplicationStandaloneImp::IsInterstitialAdAvailableForTag(const std::string& tag) {
  return DrawAvailability("IsInterstitialAdAvailableForTag", tag);
}

// Completes immediately, like the ordinary interstitial, and leaves no state behind.
void KivApplicationStandaloneImp::ShowStaticInterstitialAdForTag(const std::string& tag, Callback completed) {
  engine::Log::Info("ShowStaticInterstitialAdForTag:{}", tag);
  if (completed) completed();
}

bool KivApplicationStandaloneImp::IsStaticInterstitialAdAvailableForTag(const std::string& tag) {
  return DrawAvailability("IsStaticInterstitialAdAvailableForTag", tag);
}

// Every rewarded video succeeds on desktop, so the refused-reward path cannot be reached through
// this method. The maximum wait is unused because there is no later result to wait for.
void KivApplicationStandaloneImp::ShowIncentivizedAdForTag(const std::string& tag, BoolCallback completed,
                                                           float /*maxWaitingtimeForRewards*/) {
  engine::Log::Info("ShowIncentivizedAdForTag:{}", tag);
  // Set before the callback, so code that reads the flag there agrees with the true it is passed.
  HasGettedADRewards = true;
  if (completed) completed(true);
}

bool KivApplicationStandaloneImp::IsIncentivizedAdAvailableForTag(const std::string& tag) {
  return DrawAvailability("IsIncentivizedAdAvailableForTag", tag);
}

// The log leaves out the body and shows just the subject and recipients.
void KivApplicationStandaloneImp::SendEmail(const std::string& subject, const std::string& recipients,
                                            const std::string& /*emailBody*/) {
  engine::Log::Info("SendEmail: subject={} recipients={}", subject, recipients);
}

void KivApplicationStandaloneImp::QuitApp() { engine::Log::Info("QuitApp"); }

void KivApplicationStandaloneImp::RateByUrl() { engine::Log::Info("RateByUrl"); }

void KivApplicationStandaloneImp::RateInGame() { engine::Log::Info("RateInGame"); }

bool KivApplicationStandaloneImp::CanRateInGame() { return false; }

void KivApplicationStandaloneImp::TapticImpact(TapticImpactType type) {
  // Honours the player's vibration setting just as on Android, so a missing log line can simply
  // mean that vibration is off.
  if (!VibrationOn()) return;
  engine::Log::Info("vibire:{}", static_cast<int>(type));
}

void KivApplicationStandaloneImp::Share(const std::string& text, const std::string& imagePath) {
  engine::Log::Info("Share: text={} image={}", text, imagePath);
}

void KivApplicationStandaloneImp::FBShareText(const std::string& text, const std::string& hashTag,
                                              StringCallback callback) {
  // Kept in the member that FBShareImage also writes, so the latest share wins. Unlike the ad
  // methods, this one does not run the callback itself.
  mShareCallback = std::move(callback);
  engine::Log::Info("FBShareText: text={} hashTag={}", text, hashTag);
}

void KivApplicationStandaloneImp::FBShareImage(const std::string& hashTag, const std::string& imagePath,
                                               StringCallback callback) {
  mShareCallback = std::move(callback);
  engine::Log::Info("FBShareImage: hashTag={} image={}", hashTag, imagePath);
}

// Joins the pairs on one line: event "Buy" with the single pair level and 3 logs
// "KochavaCustomEvent:Buy : level:3 " with a trailing space. Without pairs only the prefix
// remains.
void KivApplicationStandaloneImp::KochavaCustomEvent(const std::string& eventName, const StringMap& params) {
  std::string line = "KochavaCustomEvent:" + eventName + " : ";
  for (const auto& [key, value] : params) line += key + ":" + value + " ";
  // The text goes in as an argument, not as the format string, so braces inside an event name or
  // value are not taken for placeholders.
  engine::Log::Info("{}", line);
}

void KivApplicationStandaloneImp::KochavaAdViewEvent(const std::string& value) {
  engine::Log::Info("KochavaAdViewEvent:{}", value);
}

void KivApplicationStandaloneImp::AnalyticsCustom(const std::string& eventName, const std::optional<Params>& params) {
  std::string line = "通用统计:" + eventName + " : ";
  // Absent parameters become an empty set, so the loop adds nothing. value_or returns by value,
  // and the range-for keeps that temporary alive until the loop ends.
  for (const auto& [key, value] : params.value_or(Params{})) line += key + ":" + ValueText(value) + " ";
  engine::Log::Info("{}", line);
}

void KivApplicationStandaloneImp::AnalyticsCustomSingleParam(const std::string& eventName, const Value& value) {
  engine::Log::Info("AnalyticsCustomSingleParam:{} : {}", eventName, ValueText(value));
}

void KivApplicationStandaloneImp::InitAvidlyAdConfigWithGameAccountId(const std::string& gameAccountId,
                                                                      bool completeTask, int isPaid,
                                                                      Callback callback) {
  engine::Log::Info("InitAvidlyAdConfigWithGameAccountId: {} completeTask={} isPaid={}", gameAccountId, completeTask,
                    isPaid);
  // Runs before the method returns, so the caller must have finished any setup its callback relies
  // on.
  if (callback) callback();
}

// No placement has any configuration here, so callers fall back to their defaults, as they do on
// Android.
KivApplication::StringMap KivApplicationStandaloneImp::GetAvidlyAdConfigWithPlacementID(
    const std::string& placementID) {
  engine::Log::Info("GetAvidlyAdConfigWithPlacementID:{}", placementID);
  return {};
}

void KivApplicationStandaloneImp::RegisterLocalNotification() { engine::Log::Info("RegisterLocalNotification"); }

// Nothing is scheduled: the delay and the text are only logged.
void KivApplicationStandaloneImp::AddLocalNotification(const std::string& notifiText, float waitSecond) {
  engine::Log::Info("AddLocalNotification: in {} s: {}", waitSecond, notifiText);
}

void KivApplicationStandaloneImp::ClearAllLocalNotifications() { engine::Log::Info("ClearAllLocalNotifications"); }

// Matches the fallback of the Android bridge, so channel-dependent code takes the same branch here
// as for an unknown Android answer.
Channel KivApplicationStandaloneImp::channel() { return Channel::android_googleplay; }

// The same constant on every desktop machine, so it cannot tell players or devices apart.
std::string KivApplicationStandaloneImp::udid() { return "udid"; }

void KivApplicationStandaloneImp::Login() { engine::Log::Info("Login"); }

bool KivApplicationStandaloneImp::FacebookHasAuthorized() { return false; }

std::string KivApplicationStandaloneImp::FacebookUserId() { return ""; }

// Fails at once with an empty string, in line with FacebookHasAuthorized and FacebookUserId, which
// never report a logged-in user.
void KivApplicationStandaloneImp::FacebookLogin(LoginCallback callback) {
  engine::Log::Info("FacebookLogin");
  if (callback) callback(false, "");
}

void KivApplicationStandaloneImp::FacebookLogout() { engine::Log::Info("FacebookLogout"); }

}  // namespace game
