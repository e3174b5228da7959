#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The engine's remote-settings service: typed values by key, each read with a default.
///
/// Values come from the game's shipped defaults, then a JSON object file (remote-settings.json in
/// the config folder, or a file named explicitly), then "key=value" overrides, which win. They
/// hold for one engine run: a new run starts with none until it loads them, so what is to
/// survive a restart is what the file holds.
class RemoteSettings {
 public:
  /// Replaces this run's settings with those of the shipped defaults (when given and present), then
  /// those of file (default: the config folder's remote-settings.json, which may be absent), then
  /// the overrides; later values win. Returns the problems found, each also logged as a
  /// warning. A malformed file is ignored as a whole.
  static std::vector<std::string> Load(std::optional<std::filesystem::path> file,
                                       const std::vector<std::string>& overrides,
                                       const std::optional<std::filesystem::path>& shipped = std::nullopt);
  /// The problems of a remote-settings file read as Load reads it; its values are not used.
  static std::vector<std::string> Check(const std::filesystem::path& file);
  /// The file Load reads by default (it may be absent); no folder is created.
  static std::filesystem::path DefaultFile();

  /// Whether key has a value of any type.
  static bool HasKey(const std::string& key);
  /// An integer value (a whole float or a bool also reads), else defaultValue.
  static int GetInt(const std::string& key, int defaultValue);
  /// A bool value (an integer 0 or 1 also reads), else defaultValue.
  static bool GetBool(const std::string& key, bool defaultValue);
  /// A number value, else defaultValue.
  static float GetFloat(const std::string& key, float defaultValue);
  /// A string value, else defaultValue.
  static std::string GetString(const std::string& key, const std::string& defaultValue);
};

}  // namespace engine
