#pragma once

#include "game/platform/KivMoreGameData.h"

#include "engine/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {
struct HttpResponse;
struct HttpLimits;
class Transform;
}  // namespace engine

namespace game {

class KivMoreGameView;

/// Cross-promotion: fetches the manifest of the maker's other games from the content server,
/// checks the GIFs cached from earlier runs against their MD5, downloads the missing ones, and
/// shows a card for one of the ready games, picked at random by priority. Failures are retried
/// after 8, 16, 32 ... seconds of game time, the delay shared and never reset.
class KivMoreGame : public engine::Component {
 public:
  /// Progress of the fetch.
  enum class MoreGameState { none = 0, fetching = 1, fetchsucceed = 2, fetchfailed = 3 };

  /// The controller's object name.
  static constexpr const char* kObjectName = "__kiv_moregame__";
  /// The card template Show(parent) uses.
  static constexpr const char* kTemplatePath = "Prefabs/MoreGameTemplate";
  /// The setting holding the content server's base address (no value: nothing is fetched).
  static constexpr const char* kHostSetting = "moregame_host";
  /// The game's package identifier, part of the manifest's address.
  static constexpr const char* kPackageIdentifier = "com.kivora.curiovault";
  /// Bytes a manifest may hold.
  static constexpr std::size_t kManifestCap = 1u << 20;
  /// Bytes one GIF may hold.
  static constexpr std::size_t kGifCap = 16u << 20;
  /// Milliseconds one request may take (tests shorten it).
  static inline long s_RequestTimeoutMs = 30000;
  /// Seconds a transfer may stall (tests shorten it).
  static inline long s_StallSeconds = 10;

  /// The single controller, made on first use on an object that survives scene loads.
  static KivMoreGame* Instance();

  /// Progress of the fetch.
  MoreGameState mCurrentState = MoreGameState::none;
  /// The manifest, once one was read.
  std::optional<KivMoreGameData> mMoreGameData;
  /// The next manifest entry to verify.
  int mVerifyIndex = 0;
  /// Seconds before the next retry; doubles after each failure.
  int mNextReloadTime = 8;
  /// The content server's base address, ending with "/"; empty: nothing is fetched.
  std::string mHost;

  /// Reads the host from the remote settings.
  void Awake() override;
  /// Drops a request still running.
  void OnDestroy() override;

  /// Starts the fetch; does nothing unless the state is none (or while no host is set).
  void Fetch();
  /// True when a card can be shown now: an enabled manifest with a ready GIF, and no card alive.
  bool CanShow() const;
  /// Makes a card from the template under parent for a game picked at random by priority; none
  /// when no card can be shown.
  KivMoreGameView* Show(const std::string& templatePath, engine::Transform* parent);
  /// Show with the template "Prefabs/MoreGameTemplate".
  KivMoreGameView* Show(engine::Transform* parent) { return Show(kTemplatePath, parent); }
  /// Destroys the card alive, if any.
  void Hide();

  /// Sets the base address (a "/" is added when it lacks one); empty switches the fetch off.
  void SetHost(const std::string& host);
  /// The manifest's address.
  std::string ManifestUrl() const;
  /// The folder the GIFs are cached in (the cache folder's "moregame").
  static std::filesystem::path CacheFolder();
  /// True while a request or a digest is under way (a retry waiting does not count).
  bool Working() const { return request_ != 0 || hashing_; }
  /// True while a retry waits for its time.
  bool RetryWaiting() const;
  /// What the last failure was (empty when none happened).
  const std::string& lastError() const { return lastError_; }

 private:
  void LoadManifest();
  void OnManifest(const engine::HttpResponse& response);
  void VerifyCache();
  void OnDigest(const std::string& digest);
  void Download();
  void OnGif(std::size_t entry, const engine::HttpResponse& response);
  bool StoreGif(const MoreGameInfo& info, const std::filesystem::path& path, const engine::HttpResponse& response);
  void RetryLater(const char* step, void (KivMoreGame::*retry)());
  static engine::HttpLimits Limits(std::size_t cap);

  std::uint64_t request_ = 0;
  bool hashing_ = false;
  std::string lastError_;
};

}  // namespace game
