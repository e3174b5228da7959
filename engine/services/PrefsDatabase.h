#pragma once

#include "engine/services/FileLock.h"
#include "engine/services/SetAsideRow.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

/// A preference value: the store keeps ints, floats and strings.
using PrefValue = std::variant<int, float, std::string>;

/// What repairing a store did.
struct PrefsRepairReport {
  std::filesystem::path backup;     ///< where the old file now is
  int kept = 0;                     ///< values copied into the new store
  std::vector<std::string> notKept;  ///< what could not be copied, and why
};

/// One open preference file: SQLite on disk, with changes held in memory until Save.
class PrefsDatabase {
 public:
  /// Copies every row of the store at path that can still be read and that fits its kind into
  /// a fresh store at path; the old file (with its write-ahead log) is kept beside it as
  /// "<file>.bad-<local date-time>". Throws PrefsError when the store is in use or the new one
  /// cannot be written.
  static PrefsRepairReport Repair(const std::filesystem::path& path);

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
  /// Sets a value (pending until Save); a NaN float is a failed check and is not stored.
  void Set(const std::string& key, PrefValue value);
  /// Removes a key (pending until Save).
  void Delete(const std::string& key);
  /// Removes every key (pending until Save).
  void DeleteAll();
  /// Commits every pending change in one durable transaction; throws PrefsError on failure.
  /// Before the first commit that writes over a set-aside row, the file is copied once to
  /// "<file>.bad-<local date-time>" beside it.
  void Save();
  /// Sets a saved row aside: it reads as absent from now on (reason says why).
  void SetAside(const std::string& key, std::string reason);
  /// The rows set aside since the store was opened.
  const std::vector<SetAsideRow>& SetAsideRows() const { return setAside_; }
  /// The copy made before a set-aside row was written over, if one was made.
  const std::optional<std::filesystem::path>& Backup() const { return backup_; }
  /// Every key the game currently sees, in order.
  std::vector<std::string> Keys() const;
  /// Makes every commit fail as a full disk does (for tests), or stop failing.
  static void SimulateFullDisk(bool full);
  /// The name of the copy of path kept as a backup: "<file>.bad-<local date-time>", numbered
  /// when one of that name exists.
  static std::filesystem::path BackupPath(const std::filesystem::path& path);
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
  bool TouchesSetAside() const;
  void BackUp();
  void Commit();

  std::filesystem::path path_;
  FileLock lock_;  // declared before db_ so the connection closes before the lock is released
  std::unique_ptr<sqlite3, Closer> db_;
  std::map<std::string, PrefValue, std::less<>> saved_;
  std::map<std::string, std::optional<PrefValue>, std::less<>> pending_;
  bool deleteAllPending_ = false;
  std::vector<SetAsideRow> setAside_;
  std::optional<std::filesystem::path> backup_;
};

}  // namespace engine
