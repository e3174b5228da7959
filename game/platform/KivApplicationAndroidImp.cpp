/*
 * Forwards the game's platform requests (ads, sharing, analytics, leaderboards, account) to static
 * methods of one native class, whose handle Awake must obtain first. Requests pass through Call,
 * CallBool or CallString, which turn into a logged no-op, false or no value when that handle is
 * null. Ad shows are asynchronous: the completion is stored in a member, a handler is subscribed
 * to the shared hide event, and the completion runs once that event arrives. Rewarded videos also
 * listen for reward results, because the result and the close can come in either order. Services
 * that Android lacks have empty bodies or fixed answers.
 */
#include "game/platform/KivApplicationAndroidImp.h"

#include "engine/core/Log.h"
#include "game/platform/NativeBridge.h"

namespace game {
namespace {

// Key under which the reward wait is scheduled, queried and cancelled. Invoke, IsInvoking and
// CancelInvoke must all use this same name, or a pending wait would no longer be found.
constexpr const char* kDelayedRewardCompletion = "CompleteIncentivized";

}  // namespace

// The class handle is set before the base start-up runs, so native calls made from there already
// find it. A failed lookup is logged as an error and start-up still continues.
void KivApplicationAndroidImp::Awake() {
  mJavaClassUBridge = NativeBridge::FindClass(kNativeClassName);
  if (!mJavaClassUBridge) engine::Log::Error("Native class {} not found; native calls are dropped", kNativeClassName);
  KivApplication::Awake();
}

// Logs the dropped method by name when there is no class, then returns null, so callers must test
// the result. The pointer is borrowed: mJavaClassUBridge keeps ownership.
NativeBridge* KivApplicationAndroidImp::Native(const std::string& method) {
  if (!mJavaClassUBridge) engine::Log::Warning("Native call {} dropped: no {}", method, kNativeClassName);
  return mJavaClassUBridge.get();
}

// Method names travel as plain strings, so the compiler cannot catch a misspelled one; they have
// to match the native class exactly.
void KivApplicationAndroidImp::Call(const std::string& method, const std::vector<NativeArg>& args) {
  if (NativeBridge* native = Native(method)) native->CallStatic(method, args);
}

// False means either that the native method answered false or that there is no native class to
// ask. Callers cannot tell the two apart.
bool KivApplicationAndroidImp::CallBool(const std::string& method, const std::vector<NativeArg>& args) {
  NativeBridge* native = Native(method);
  return native != nullptr && native->CallStaticBool(method, args);
}

// An empty optional stands for a missing native class, which keeps it distinct from an empty
// string; each caller picks its own fallback.
std::optional<std::string> KivApplicationAndroidImp::CallString(const std::string& method,
                                                                const std::vector<NativeArg>& args) {
  NativeBridge* native = Native(method);
  return native != nullptr ? native->CallStaticString(method, args) : std::nullopt;
}

// Needs both remote switches on. With either one off the request is dropped without a log line.
void KivApplicationAndroidImp::ShowBanner(bool isTop, const std::string& tag) {
  if (!CanAdsByRemote || !CanShowBannerRemote) return;
  Call("ShowBanner", {isTop, tag});
}

// Skips the CanShowBannerRemote switch but still honours CanAdsByRemote, and uses the fixed tag
// "Banner" with the same native method as ShowBanner.
void KivApplicationAndroidImp::ShowBannerNoRemote(bool isTop) {
  if (!CanAdsByRemote) return;
  Call("ShowBanner", {isTop, "Banner"});
}

void KivApplicationAndroidImp::HideBanner() { Call("HideBanner"); }

void KivApplicationAndroidImp::ShowInterstitialAdForTag(const std::string& tag, Callback completed) {
  // With no ad ready the completion runs right here, before this method returns, so game flow
  // waiting on it carries on. Callers must therefore cope with both an immediate and a later
  // completion.
  if (!IsInterstitialAdAvailableForTag(tag)) {
    if (completed) completed();
    return;
  }
  // Removing the handler before adding it keeps a single registration when an earlier show never
  // got its hide event.
  onDidHideAd.Unsubscribe(this, &KivApplicationAndroidImp::OnInterstitialHidden);
  onDidHideAd.Subscribe(this, &KivApplicationAndroidImp::OnInterstitialHidden);
  // The completion is stored, and the handler subscribed, before the native call, so a close
  // reported during that call still finds both.
  _lastCompleteInterstitialAdCallback = std::move(completed);
  Call("ShowInterstitialAdForTag", {tag});
}

void KivApplicationAndroidImp::OnInterstitialHidden() {
  // The hide event also serves static interstitials and rewarded videos, so this handler stays
  // subscribed only while its own show is pending.
  onDidHideAd.Unsubscribe(this, &KivApplicationAndroidImp::OnInterstitialHidden);
  // Taken out first: the completion may ask for the next interstitial, which stores its own.
  Callback completed = std::move(_lastCompleteInterstitialAdCallback);
  // Moving from the member does not promise to leave it empty, so it is cleared explicitly; a
  // later hide cannot then run the same completion again.
  _lastCompleteInterstitialAdCallback = nullptr;
  if (completed) completed();
}

// The remote switch is tested first, so with ads turned off the native side is not asked at all.
bool KivApplicationAndroidImp::IsInterstitialAdAvailableForTag(const std::string& tag) {
  return CanAdsByRemote && CallBool("IsInterstitialAdAvailableForTag", {tag});
}

// Same sequence as ShowInterstitialAdForTag, but with its own handler and callback member, so the
// two formats do not overwrite each other's completion.
void KivApplicationAndroidImp::ShowStaticInterstitialAdForTag(const std::string& tag, Callback completed) {
  if (!IsStaticInterstitialAdAvailableForTag(tag)) {
    if (completed) completed();
    return;
  }
  onDidHideAd.Unsubscribe(this, &KivApplicationAndroidImp::OnStaticInterstitialHidden);
  onDidHideAd.Subscribe(this, &KivApplicationAndroidImp::OnStaticInterstitialHidden);
  _lastCompleteStaticInterstitialAdCallback = std::move(completed);
  Call("ShowStaticInterstitialAdForTag", {tag});
}

void KivApplicationAndroidImp::OnStaticInterstitialHidden() {
  onDidHideAd.Unsubscribe(this, &KivApplicationAndroidImp::OnStaticInterstitialHidden);
  // Moved to a local and cleared before it runs, so a completion that shows another static
  // interstitial can store a new callback without losing it.
  Callback completed = std::move(_lastCompleteStaticInterstitialAdCallback);
  _lastCompleteStaticInterstitialAdCallback = nullptr;
  if (completed) completed();
}

bool KivApplicationAndroidImp::IsStaticInterstitialAdAvailableForTag(const std::string& tag) {
  return CanAdsByRemote && CallBool("IsStaticInterstitialAdAvailableForTag", {tag});
}

// Completion depends on two events, the close and the reward result. With a wait of 2 seconds, a
// close starts a 2 second timer; a result 0.5 seconds later cancels it and completes at once,
// while no result lets the timer complete. If the result comes before the close, the wait drops to
// 0 and the close completes immediately.
void KivApplicationAndroidImp::ShowIncentivizedAdForTag(const std::string& tag, BoolCallback completed,
                                                        float maxWaitingtimeForRewards) {
  _lastCompleteIncentivizedADCallback = std::move(completed);
  _DelayCompleted = maxWaitingtimeForRewards;
  // Clears registrations left by an earlier show, so each of the three events below has one
  // handler for this one.
  ReleaseIncentivizedHandlers();
  onDidHideAd.Subscribe(this, &KivApplicationAndroidImp::OnIncentivizedHidden);
  onDidCompleteAdRewards.Subscribe(this, &KivApplicationAndroidImp::OnIncentivizedResult);
  onDidCompleteAdRewardsFailed.Subscribe(this, &KivApplicationAndroidImp::OnIncentivizedResult);
  // A timer still pending from the previous video would otherwise complete this one early, handing
  // its callback a premature answer.
  CancelInvoke(kDelayedRewardCompletion);
  Call("ShowIncentivizedAdForTag", {tag});
}

void KivApplicationAndroidImp::OnIncentivizedHidden() {
  // A zero or negative wait completes directly, whether the caller passed it or
  // OnIncentivizedResult set it because the result was already in.
  if (_DelayCompleted > 0) {
    Invoke(kDelayedRewardCompletion, [this] { CompleteIncentivized(); }, _DelayCompleted);
  } else {
    CompleteIncentivized();
  }
}

// Serves both the success and the failure event. It does not record which one arrived, since
// CompleteIncentivized reads the outcome from HasGettedADRewards.
void KivApplicationAndroidImp::OnIncentivizedResult() {
  // A pending timer proves that the video has already closed, so nothing is left to wait for.
  if (IsInvoking(kDelayedRewardCompletion)) {
    CancelInvoke(kDelayedRewardCompletion);
    CompleteIncentivized();
  } else {
    // The result came first: the coming close completes at once.
    _DelayCompleted = 0;
  }
}

void KivApplicationAndroidImp::CompleteIncentivized() {
  // Handlers are released before the callback runs: the callback may start another rewarded video,
  // and releasing afterwards would remove that show's subscriptions.
  ReleaseIncentivizedHandlers();
  BoolCallback completed = std::move(_lastCompleteIncentivizedADCallback);
  _lastCompleteIncentivizedADCallback = nullptr;
  // The flag is read at this moment, so after a wait that ran out the callback gets whatever it
  // holds by then.
  if (completed) completed(HasGettedADRewards);
}

void KivApplicationAndroidImp::ReleaseIncentivizedHandlers() {
  onDidHideAd.Unsubscribe(this, &KivApplicationAndroidImp::OnIncentivizedHidden);
  onDidCompleteAdRewards.Unsubscribe(this, &KivApplicationAndroidImp::OnIncentivizedResult);
  onDidCompleteAdRewardsFailed.Unsubscribe(this, &KivApplicationAndroidImp::OnIncentivizedResult);
}

bool KivApplicationAndroidImp::IsIncentivizedAdAvailableForTag(const std::string& tag) {
  return CanAdsByRemote && CallBool("IsIncentivizedAdAvailableForTag", {tag});
}

void KivApplicationAndroidImp::ShowGifAds(int x, int y, int rotate, float scale) {
  Call("ShowGifAds", {x, y, rotate, scale});
}

void KivApplicationAndroidImp::HideGifAds() { Call("HideGifAds"); }

void KivApplicationAndroidImp::SendEmail(const std::string& subject, const std::string& recipients,
                                         const std::string& emailBody) {
  Call("SendEmail", {subject, recipients, emailBody});
}

void KivApplicationAndroidImp::QuitApp() { Call("QuitApp"); }

void KivApplicationAndroidImp::RateByUrl() { Call("RateByUrl"); }

void KivApplicationAndroidImp::RateInGame() { engine::Log::Info("RateInGame is not offered on Android"); }

bool KivApplicationAndroidImp::CanRateInGame() { return false; }

void KivApplicationAndroidImp::TapticImpact(TapticImpactType type) {
  if (!VibrationOn()) return;
  // The enumerator crosses as its integer value, so renumbering TapticImpactType changes what the
  // native side receives.
  Call("TapticImpact", {static_cast<int>(type)});
}

// The text is ignored; the native share receives the image path alone.
void KivApplicationAndroidImp::Share(const std::string& /*text*/, const std::string& imagePath) {
  Call("Share", {imagePath});
}

void KivApplicationAndroidImp::FBShareText(const std::string& text, const std::string& hashTag,
                                           StringCallback callback) {
  // FBShareText and FBShareImage share this one slot, so a second share started before the first
  // has answered replaces its callback.
  mShareCallback = std::move(callback);
  Call("FBShareText", {text, hashTag});
}

void KivApplicationAndroidImp::FBShareImage(const std::string& hashTag, const std::string& imagePath,
                                            StringCallback callback) {
  mShareCallback = std::move(callback);
  Call("FBShareImage", {hashTag, imagePath});
}

void KivApplicationAndroidImp::KochavaCustomEvent(const std::string& /*eventName*/, const StringMap& /*params*/) {
  // The Android build has no attribution service.
}

void KivApplicationAndroidImp::KochavaAdViewEvent(const std::string& /*value*/) {}

void KivApplicationAndroidImp::AnalyticsCustom(const std::string& eventName, const std::optional<Params>& params) {
  // Absent parameters are sent as a native null, while an empty set still goes through ParamsText.
  // Both branches must yield a NativeArg for the conditional to compile.
  Call("AnalyticsCustom", {eventName, params ? NativeArg(ParamsText(*params)) : NativeArg::Null()});
}

void KivApplicationAndroidImp::AnalyticsCustomSingleParam(const std::string& eventName, const Value& value) {
  Call("AnalyticsCustomSingleParam", {eventName, ValueText(value)});
}

void KivApplicationAndroidImp::UmengLevelStart(const std::string& level) { Call("UmengLevelStart", {level}); }

void KivApplicationAndroidImp::UmengLevelFail(const std::string& level) { Call("UmengLevelFail", {level}); }

void KivApplicationAndroidImp::UmengLevelFinish(const std::string& level) { Call("UmengLevelFinish", {level}); }

void KivApplicationAndroidImp::UmengSetUserLevel(int levelNo) { Call("UmengSetUserLevel", {levelNo}); }

void KivApplicationAndroidImp::ReYunTrackEvent(const std::string& eventName) { Call("ReYunTrackEvent", {eventName}); }

void KivApplicationAndroidImp::InitAvidlyAdConfigWithGameAccountId(const std::string& /*gameAccountId*/,
                                                                   bool /*completeTask*/, int /*isPaid*/,
                                                                   Callback /*callback*/) {
  // The Android build has no ad configuration service.
}

// The result is empty for every placement, so callers have to supply their own defaults.
KivApplication::StringMap KivApplicationAndroidImp::GetAvidlyAdConfigWithPlacementID(
    const std::string& /*placementID*/) {
  return {};
}

// The native side posts no local notifications: the schedule is computed and dropped.
void KivApplicationAndroidImp::RegisterLocalNotification() {}

void KivApplicationAndroidImp::AddLocalNotification(const std::string& /*notifiText*/, float /*waitSecond*/) {}

void KivApplicationAndroidImp::ClearAllLocalNotifications() {}

bool KivApplicationAndroidImp::leaderboardSupported() { return CallBool("IsLeaderboardSupported"); }

void KivApplicationAndroidImp::ReportScoreToLeaderboard(std::int64_t score, const std::string& boardId) {
  Call("ReportScoreToLeaderboard", {score, boardId});
}

// The result tells whether leaderboards are supported, not whether one opened. The show request is
// sent first, regardless of that answer.
bool KivApplicationAndroidImp::ShowLeaderboard() {
  Call("ShowLeaderboard");
  return leaderboardSupported();
}

bool KivApplicationAndroidImp::ShowAchievements() {
  // The native name is singular here, unlike this method's own name.
  Call("ShowAchievement");
  return leaderboardSupported();
}

bool KivApplicationAndroidImp::ReportAchievement(std::int64_t score, const std::string& boardId) {
  Call("ReportAchievement", {score, boardId});
  return leaderboardSupported();
}

Channel KivApplicationAndroidImp::channel() {
  // With no native class the name becomes an empty string and takes the same parse and fallback
  // path as any other answer.
  const std::string name = CallString("GetChannel").value_or("");
  if (const std::optional<Channel> parsed = ParseChannel(name)) return *parsed;
  // An unknown answer is treated as the main store, where most installs come from.
  engine::Log::Warning("GetChannel answered \"{}\", which is no channel; using android_googleplay", name);
  return Channel::android_googleplay;
}

// An empty string means that no identifier could be obtained, so it must not be used as a key for
// a player.
std::string KivApplicationAndroidImp::udid() { return CallString("GetUDID").value_or(""); }

void KivApplicationAndroidImp::Login() { Call("Login"); }

// Facebook is not offered on Android: never authorised, and a login fails at once.
bool KivApplicationAndroidImp::FacebookHasAuthorized() { return false; }

std::string KivApplicationAndroidImp::FacebookUserId() { return ""; }

void KivApplicationAndroidImp::FacebookLogin(LoginCallback callback) {
  engine::Log::Warning("FacebookLogin is not offered on Android");
  // The failure is reported before this method returns, so the caller must be ready for its
  // callback inside the call.
  if (callback) callback(false, "");
}

void KivApplicationAndroidImp::FacebookLogout() {}

bool KivApplicationAndroidImp::IsNeedShowMoreGame() { return CallBool("IsNeedShowMoreGame"); }

void KivApplicationAndroidImp::MoreGameClick() { Call("MoreGameClick"); }

}  // namespace game
