#pragma once

#include <filesystem>
#include <optional>

namespace engine {

/// The game's per-user folders (data, cache, config), following the XDG base directories.
class Folders {
 public:
  /// Uses dataDir for data and config and dataDir/cache for the cache; nullopt restores the XDG folders.
  static void Configure(std::optional<std::filesystem::path> dataDir);
  /// The data folder (saves, analytics), created if missing; throws std::filesystem::filesystem_error
  /// when it cannot be made.
  static std::filesystem::path Data();
  /// Where the data folder is, without creating it.
  static std::filesystem::path DataLocation();
  /// Where the config folder is, without creating it.
  static std::filesystem::path ConfigLocation();
  /// The temporary-cache folder (downloads), created if missing.
  static std::filesystem::path Cache();
  /// The config folder (remote settings), created if missing.
  static std::filesystem::path Config();
};

}  // namespace engine
