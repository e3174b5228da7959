#pragma once

#include "engine/services/FileLock.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

/// A preference value: the store keeps ints, floats and strings.
using PrefValue = std::variant<int, float, std::string>;

/// One open preference file: SQLite on disk, with changes held in memory until Save.
class PrefsDatabase {
 public:
  /// Opens (or creates) the store at path and locks it for this process; throws PrefsError.
  explicit PrefsDatabase(std::filesystem::path path);
  /// Closes the file (pending changes are dropped) and releases the lock.
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  /// The save file.
  const std::filesystem::path& Path() const { return path_; }
  /// The value under key as the game currently sees it (pending changes included), or nullptr.
  const PrefValue* Find(const std::string& key) const;
  /// Sets a value (pending until Save); a NaN float is refused with std::invalid_argument.
  void Set(const std::string& key, PrefValue value);
  /// Removes a key (pending until Save).
  void Delete(const std::string& key);
  /// Removes every key (pending until Save).
  void DeleteAll();
  /// Commits every pending change in one durable transaction; throws PrefsError on failure.
  void Save();
  /// Whether there are changes that Save has not committed.
  bool HasUnsavedChanges() const { return deleteAllPending_ || !pending_.empty(); }

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };

  void Connect();
  void CheckIntegrity();
  bool HasPrefsTable();
  void TakeExclusiveAccess();
  void CreateTable();
  void LoadSaved();
  void Commit();

  std::filesystem::path path_;
  FileLock lock_;  // declared before db_ so the connection closes before the lock is released
  std::unique_ptr<sqlite3, Closer> db_;
  std::map<std::string, PrefValue, std::less<>> saved_;
  std::map<std::string, std::optional<PrefValue>, std::less<>> pending_;
  bool deleteAllPending_ = false;
};

}  // namespace engine
