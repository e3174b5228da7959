#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The engine's key-value preference store (int, float and string values by key).
///
/// Changes are held in memory, visible to every read, until Save commits them all at once; a
/// crash loses only what was never saved. One running instance holds the save file at a time.
/// Every operation but Open, Close and IsOpen throws PrefsError (NotOpen) before Open.
class PlayerPrefs {
 public:
  /// Opens the store at path (default: prefs.sqlite3 in the data folder), closing any open one
  /// first and dropping its unsaved changes; throws PrefsError saying why it cannot open.
  static void Open(std::optional<std::filesystem::path> path = std::nullopt);
  /// Closes the store; changes not committed by Save are dropped.
  static void Close();
  /// Whether a store is open.
  static bool IsOpen();
  /// The open save file.
  static std::filesystem::path Path();

  /// The int under key, or defaultValue when absent or stored as another kind.
  static int GetInt(const std::string& key, int defaultValue = 0);
  /// The float under key, or defaultValue when absent or stored as another kind.
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  /// The string under key, or defaultValue when absent or stored as another kind.
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");

  /// Stores an int under key (until Save, in memory only).
  static void SetInt(const std::string& key, int value);
  /// Stores a float under key (until Save, in memory only); NaN is refused.
  static void SetFloat(const std::string& key, float value);
  /// Stores a string under key (until Save, in memory only).
  static void SetString(const std::string& key, const std::string& value);

  /// Whether key holds a value of any kind.
  static bool HasKey(const std::string& key);
  /// Removes key.
  static void DeleteKey(const std::string& key);
  /// Removes every key.
  static void DeleteAll();
  /// Commits every change since the last Save durably in one transaction; throws PrefsError
  /// (SaveFailed) and keeps the changes pending when the disk refuses them.
  static void Save();
};

}  // namespace engine
