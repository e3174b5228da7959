#pragma once

#include "engine/services/SetAsideRow.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PrefsError;

/// The engine's key-value preference store (int, float and string values by key).
///
/// Changes are held in memory, visible to every read, until Save commits them all at once; a
/// crash loses only what was never saved. One running instance holds the save file at a time.
/// Using the store before Open is a failed check (engine/core/Precondition.h): a write does
/// nothing and a read gives its default.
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
  /// Commits every change since the last Save durably in one transaction. When the disk refuses
  /// them (full, unwritable), the changes stay pending for the next Save, the reason is logged,
  /// the save-failure handler hears of it, and false is returned; nothing is thrown.
  static bool Save();
  /// Who hears of each Save that fails (the game tells the player); nullptr for nobody.
  static void OnSaveFailed(std::function<void(const PrefsError& error)> handler);
  /// Whether there are changes that Save has not committed.
  static bool HasUnsavedChanges();

  /// Sets the saved value under key aside because the game cannot use it: key reads as absent,
  /// and before the first Save that writes over it the store file is copied once beside itself
  /// ("prefs.sqlite3.bad-<date-time>"). Rows that do not fit their kind (out of range, or stored as
  /// something else) are set aside on Open.
  static void SetAside(const std::string& key, const std::string& reason);
  /// Every row set aside since Open.
  static std::vector<SetAsideRow> SetAsideRows();
  /// The copy kept before a set-aside row was written over, when one was made.
  static std::optional<std::filesystem::path> Backup();
  /// Every key present, in order.
  static std::vector<std::string> Keys();
};

}  // namespace engine
