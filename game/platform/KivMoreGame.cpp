/*
 * Runs the cross-promotion fetch as a chain of callbacks: the manifest is requested and parsed,
 * cached GIFs are hashed one by one, then the missing ones are downloaded one by one until none is
 * left. Each step starts the next, so the manifest, the verify index and the request id, all kept
 * in the component, serve one chain at a time. A failure parks the chain in a timed call that
 * re-enters at the manifest or at the downloads. Showing a card does not wait for the end of the
 * chain: one completed entry is enough.
 */
#include "game/platform/KivMoreGame.h"

#include "game/platform/Channel.h"
#include "game/platform/KivApplication.h"
#include "game/platform/KivMoreGameView.h"
#include "game/platform/MD5Thread.h"
#include "game/ui/PoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/services/Folders.h"
#include "engine/services/GifDecoder.h"
#include "engine/services/Http.h"
#include "engine/services/RemoteSettings.h"
#include "engine/services/UrlOpener.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <fstream>
#include <system_error>

namespace game {
namespace {

engine::PerRun<engine::Ref<KivMoreGame>> sInstance;

// Manifest and GIF retries share this name, so RetryWaiting sees either kind with one query.
constexpr const char* kRetryName = "Reload";

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The unsigned char parameter matters: tolower is undefined for the negative values a plain char
  // can hold beyond ASCII.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

}  // namespace

KivMoreGame* KivMoreGame::Instance() {
  if (KivMoreGame* existing = sInstance->get()) return existing;
  engine::GameObject* holder = engine::GameObject::Create(kObjectName);
  engine::Object::DontDestroyOnLoad(holder);
  KivMoreGame* created = holder->AddComponent<KivMoreGame>();
  *sInstance = created;
  return created;
}

// Without the setting the host stays empty, which leaves Fetch switched off.
void KivMoreGame::Awake() { SetHost(engine::RemoteSettings::GetString(kHostSetting, "")); }

void KivMoreGame::OnDestroy() {
  // The id 0 means that no request runs. The callbacks check their Ref and would do nothing after
  // the destruction, but cancelling also ends the transfer.
  if (request_ != 0) engine::Http::Cancel(request_);
  request_ = 0;
}

void KivMoreGame::SetHost(const std::string& host) {
  // A refused address clears the host instead of keeping the previous one, so a mistyped setting
  // cannot go on fetching from the old server.
  if (!host.empty() && !engine::UrlOpener::IsWebAddress(host)) {
    engine::Log::Error("moregame: the setting \"{}\" = \"{}\" is not an http or https address; nothing is fetched",
                       kHostSetting, host);
    mHost.clear();
    return;
  }
  // ManifestUrl appends to the host without a separator, hence the closing slash. An empty host
  // stays empty, because Fetch tests for exactly that.
  mHost = host.empty() || host.back() == '/' ? host : host + "/";
}

std::string KivMoreGame::ManifestUrl() const {
  KivApplication* bridge = KivApplication::Find();
  // Without the bridge (a tool run) the desktop build's channel stands in.
  const Channel channel = bridge != nullptr ? bridge->channel() : Channel::android_googleplay;
  // The server's channel folder must be named in lower case, whatever case ChannelName returns.
  return mHost + Lower(ChannelName(channel)) + "/" + kPackageIdentifier + "/moregame.json";
}

std::filesystem::path KivMoreGame::CacheFolder() { return engine::Folders::Cache() / "moregame"; }

bool KivMoreGame::RetryWaiting() const { return IsInvoking(kRetryName); }

engine::HttpLimits KivMoreGame::Limits(std::size_t cap) {
  engine::HttpLimits limits;
  limits.timeoutMs = s_RequestTimeoutMs;
  // Connecting may not take longer than the whole request: with s_RequestTimeoutMs shortened to
  // 50, the connect timeout drops to 50 as well.
  limits.connectTimeoutMs = std::min(limits.connectTimeoutMs, s_RequestTimeoutMs);
  limits.stallSeconds = s_StallSeconds;
  limits.maxBytes = cap;
  return limits;
}

void KivMoreGame::Fetch() {
  // Only a call in the state none starts work. After a failure the timer resumes the chain, not
  // another Fetch; two chains at once would advance the same mVerifyIndex and overwrite each
  // other's request_.
  if (mCurrentState != MoreGameState::none) return;
  // The state is still none here, so a later Fetch can start once SetHost has supplied an address.
  if (mHost.empty()) {
    engine::Log::Info("moregame: no content server is set (\"{}\"); nothing is fetched", kHostSetting);
    return;
  }
  mCurrentState = MoreGameState::fetching;
  LoadManifest();
}

void KivMoreGame::LoadManifest() {
  mMoreGameData.reset();
  engine::Ref<KivMoreGame> self(this);
  // The callback holds a Ref and tests it, because the component may be destroyed before the
  // answer arrives. The id makes Working true and lets OnDestroy cancel.
  request_ = engine::Http::Get(ManifestUrl(), Limits(kManifestCap), [self](const engine::HttpResponse& response) {
    if (self) self->OnManifest(response);
  });
}

void KivMoreGame::OnManifest(const engine::HttpResponse& response) {
  // Cleared before anything else, so that Working is already false if this ends in a waiting
  // retry.
  request_ = 0;
  std::vector<std::string> problems;
  std::optional<KivMoreGameData> data;
  if (response.ok) data = KivMoreGameData::Parse(response.text(), response.url, problems);
  // Data is missing both after a failed transfer and after a body that did not parse; lastError_
  // takes the transfer's error in the first case and the joined parse problems in the second.
  if (!data) {
    lastError_ = response.ok ? fmt::format("{}", fmt::join(problems, "; ")) : response.error;
    engine::Log::Error("moregame manifest获取失败:{} url:{}", lastError_, response.url);
    mCurrentState = MoreGameState::fetchfailed;
    RetryLater(kRetryName, &KivMoreGame::LoadManifest);
    return;
  }
  mMoreGameData = std::move(data);
  engine::Log::Info("moregame manifest 下载成功:{}", response.text());
  // An empty or disabled manifest is kept, but no GIF is hashed or downloaded for it.
  if (!mMoreGameData->info.empty() && mMoreGameData->enable) VerifyCache();
}

void KivMoreGame::VerifyCache() {
  const std::vector<MoreGameInfo>& info = mMoreGameData->info;
  // The index is a member because the loop is left at each file to hash and resumed by OnDigest.
  // With files present for entries 0 and 2 of three, the first call hashes 0, the second starts at
  // 1, skips it and hashes 2, and the third starts at 3 and goes on to Download.
  for (; mVerifyIndex < static_cast<int>(info.size()); ++mVerifyIndex) {
    const std::optional<std::filesystem::path> path = info[mVerifyIndex].LocalPath(CacheFolder());
    std::error_code error;
    // An entry without a usable name or a cached file is passed over with Completed still false.
    // The error_code overload keeps a file system error from throwing.
    if (!path || !std::filesystem::is_regular_file(*path, error)) continue;
    hashing_ = true;
    engine::Ref<KivMoreGame> self(this);
    MD5Thread::Start(*path, [self](const std::string& digest) {
      if (self) self->OnDigest(digest);
    });
    return;
  }
  engine::Log::Info("moregame 文件验证完成 开始同步GIF");
  Download();
}

void KivMoreGame::OnDigest(const std::string& digest) {
  hashing_ = false;
  if (!mMoreGameData || mVerifyIndex >= static_cast<int>(mMoreGameData->info.size())) return;
  MoreGameInfo& entry = mMoreGameData->info[mVerifyIndex];
  // The comparison is exact and the digest comes in upper case, so a manifest hash in lower case
  // never matches and its GIF is downloaded again in each run.
  if (digest == entry.gifHash) entry.Completed = true;
  // The index must move on before VerifyCache runs, or the same file would be hashed again without
  // end.
  ++mVerifyIndex;
  VerifyCache();
}

void KivMoreGame::Download() {
  if (!mMoreGameData) return;
  const std::vector<MoreGameInfo>& info = mMoreGameData->info;
  // Entries without a local path must be left out: they can never be completed, so the search
  // would return them forever and the fetch would never succeed.
  const auto next = std::find_if(info.begin(), info.end(), [](const MoreGameInfo& entry) {
    return !entry.Completed && entry.LocalPath(CacheFolder()).has_value();
  });
  if (next == info.end()) {
    mCurrentState = MoreGameState::fetchsucceed;
    engine::Log::Info("moregame GIF 同步完毕!");
    return;
  }
  const std::size_t entry = static_cast<std::size_t>(next - info.begin());
  engine::Ref<KivMoreGame> self(this);
  // The callback carries the entry's index rather than a pointer, and OnGif checks it against the
  // manifest held at that time.
  request_ = engine::Http::Get(next->gif, Limits(kGifCap), [self, entry](const engine::HttpResponse& response) {
    if (self) self->OnGif(entry, response);
  });
}

void KivMoreGame::OnGif(std::size_t entry, const engine::HttpResponse& response) {
  request_ = 0;
  if (!mMoreGameData || entry >= mMoreGameData->info.size()) return;
  MoreGameInfo& info = mMoreGameData->info[entry];
  // The path has a value here because Download requests only entries that have one.
  const std::filesystem::path path = *info.LocalPath(CacheFolder());
  if (!response.ok || !StoreGif(info, path, response)) {
    // StoreGif has already set lastError_ for its own failures; only a failed transfer still needs
    // it.
    if (!response.ok) lastError_ = response.error;
    engine::Log::Error("moregame gif获取失败:{} url:{}", lastError_, response.url);
    // Download searches from the front again, so the entry that failed is the next one tried.
    RetryLater(kRetryName, &KivMoreGame::Download);
    return;
  }
  info.Completed = true;
  engine::Log::Info("moregame GIF 下载成功:{}", path.string());
  Download();
}

// The body goes to a temporary file that is renamed over the cached one, so that a run killed
// half-way never leaves a half GIF under the cached name; a body that is no GIF is not kept.
bool KivMoreGame::StoreGif(const MoreGameInfo& info, const std::filesystem::path& path,
                           const engine::HttpResponse& response) {
  std::string error;
  // Decoding comes before any disk access, so a bad body, such as an error page, leaves an older
  // cached file untouched.
  if (!engine::GifDecoder::Decode(response.body, error)) {
    lastError_ = "\"" + info.gifFileName + "\" is not a usable GIF: " + error;
    return false;
  }
  std::error_code code;
  // The result is not tested here: if the folder is missing, opening the file below fails and is
  // reported there.
  std::filesystem::create_directories(path.parent_path(), code);
  // The temporary file lies beside its target, so the rename stays within one folder.
  const std::filesystem::path partial = path.string() + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(response.body.data()), static_cast<std::streamsize>(response.body.size()));
    // Closing flushes the buffer, so a full disk shows in the stream's state before the test
    // below; the destructor would hide it. A failed open is caught by the same test.
    out.close();
    if (!out) {
      lastError_ = "cannot write " + partial.string();
      std::filesystem::remove(partial, code);
      return false;
    }
  }
  std::filesystem::rename(partial, path, code);
  if (code) {
    // The message is built first, because the remove below overwrites code.
    lastError_ = "cannot replace " + path.string() + ": " + code.message();
    std::filesystem::remove(partial, code);
    return false;
  }
  return true;
}

void KivMoreGame::RetryLater(const char* step, void (KivMoreGame::*retry)()) {
  // The delay is read before the doubling, so the first wait is 8 seconds and the second 16. With
  // a 32-bit int the growth ends at 1073741824, the first value above INT_MAX / 2.
  const int delay = mNextReloadTime;
  // Doubled without end, the delay would overflow after some thirty failures.
  if (mNextReloadTime <= INT_MAX / 2) mNextReloadTime *= 2;
  Invoke(step, [this, retry] { (this->*retry)(); }, static_cast<float>(delay));
}

bool KivMoreGame::CanShow() const {
  if (!mMoreGameData || mMoreGameData->info.empty() || !mMoreGameData->enable) return false;
  const auto& info = mMoreGameData->info;
  // The fetch state plays no part: a card can be shown while other GIFs are still downloading.
  const bool ready = std::any_of(info.begin(), info.end(), [](const MoreGameInfo& entry) { return entry.Completed; });
  return ready && KivMoreGameView::LastMoreGameView() == nullptr;
}

KivMoreGameView* KivMoreGame::Show(const std::string& templatePath, engine::Transform* parent) {
  if (!CanShow()) return nullptr;
  engine::GameObject* card = PoolManager::Instance()->CreatePool(templatePath, parent);
  if (card == nullptr) return nullptr;
  KivMoreGameView* view = card->GetComponent<KivMoreGameView>();
  // The template may carry the view itself; it is added only when missing.
  if (view == nullptr) view = card->AddComponent<KivMoreGameView>();

  const std::vector<MoreGameInfo>& info = mMoreGameData->info;
  // Priorities come from the network: summed wide, so that large ones cannot overflow.
  std::int64_t sum = 0;
  for (const MoreGameInfo& entry : info) {
    if (entry.Completed) sum += entry.priority;
  }
  // The draw lies in 0 to sum - 1 on the 64-bit path, taken when the sum no longer fits the int
  // that Range is given. A sum of 0 or less leaves nothing to draw from, so a is 0 without a
  // random call.
  const std::int64_t a = sum <= 0              ? 0
                         : sum <= INT_MAX      ? engine::Random::Range(0, static_cast<int>(sum))
                                               : static_cast<std::int64_t>(engine::Random::Next() % static_cast<std::uint64_t>(sum));
  engine::Log::Info("Current Random Priority:{}", a);
  const MoreGameInfo* picked = nullptr;
  std::int64_t total = 0;
  // Picks the first ready entry whose running total exceeds a. With ready priorities 3, 0 and 5,
  // an a of 2 picks the first (3 > 2) and an a of 3 the third (totals 3, 3, 8); the entry with
  // priority 0 never raises the total, so it is never picked.
  for (const MoreGameInfo& entry : info) {
    if (!entry.Completed) continue;
    total += entry.priority;
    if (total > a) {
      picked = &entry;
      break;
    }
  }
  if (picked == nullptr) {
    picked = &info.front();
    engine::Log::Error("Error moregame random");
  }
  const std::optional<std::filesystem::path> path = picked->LocalPath(CacheFolder());
  view->SetInformation(path ? path->string() : std::string(), picked->name, picked->title, picked->buttonText,
                       picked->url);
  return view;
}

void KivMoreGame::Hide() {
  if (KivMoreGameView* view = KivMoreGameView::LastMoreGameView()) view->Dismiss();
}

}  // namespace game
