/*
 * Keeps preferences in an SQLite file with a copy in memory. Opening takes a sidecar lock, checks
 * the file and loads its rows into saved_, with unusable ones noted in setAside_. Changes collect
 * in pending_ and deleteAllPending_, which reads consult before saved_. Save writes them in one
 * transaction and folds them into saved_ only after the commit, so a failure leaves them pending.
 * Helpers throw SqlFailure, which the constructor and Save turn into a PrefsError with a reason.
 * Repair moves the file aside, salvages rows from a scratch copy and saves them into a new store.
 */
#include "engine/services/PrefsDatabase.h"

#include "engine/core/Precondition.h"
#include "engine/core/Clock.h"
#include "engine/services/PrefsError.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <cfloat>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

// HasPrefsTable compares an existing file with these columns, so a change here needs the same
// change in kExpected, or saved files are refused as damaged.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, "
    "kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), value NOT NULL)";

// Commit picks the name by PrefValue's variant index, so the order must follow the order of its
// alternatives.
constexpr std::array<const char*, 3> kKindNames = {"int", "float", "string"};

// An SQLite call that failed, with its result code, turned into a PrefsError by the caller
// that knows what was being attempted.
struct SqlFailure {
  int code;
  std::string message;
};

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

[[noreturn]] void ThrowSql(sqlite3* db, int code) {
  throw SqlFailure{code, sqlite3_errmsg(db)};
}

Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  const int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  Statement statement(raw);
  if (code != SQLITE_OK) ThrowSql(db, code);
  return statement;
}

// Steps once; true while a row is available.
bool Step(sqlite3* db, sqlite3_stmt* statement) {
  const int code = sqlite3_step(statement);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  ThrowSql(db, code);
}

void Run(sqlite3* db, const char* sql) {
  Statement statement = Prepare(db, sql);
  while (Step(db, statement.get())) {
  }
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  // The text must be fetched before its byte count, since the fetch may convert the value. The
  // count keeps zero bytes inside the text.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text == nullptr ? std::string() : std::string(text, sqlite3_column_bytes(statement, column));
}

std::string QueryText(sqlite3* db, const char* sql) {
  Statement statement = Prepare(db, sql);
  return Step(db, statement.get()) ? ColumnText(statement.get(), 0) : std::string();
}

void Check(sqlite3* db, int code) {
  if (code != SQLITE_OK) ThrowSql(db, code);
}

void BindValue(sqlite3* db, sqlite3_stmt* statement, int index, const PrefValue& value) {
  if (const int* number = std::get_if<int>(&value)) {
    Check(db, sqlite3_bind_int64(statement, index, *number));
  } else if (const float* real = std::get_if<float>(&value)) {
    Check(db, sqlite3_bind_double(statement, index, *real));
  } else {
    const std::string& text = std::get<std::string>(value);
    Check(db, sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
  }
}

void BindText(sqlite3* db, sqlite3_stmt* statement, int index, std::string_view text) {
  Check(db, sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT));
}

PrefsError::Reason ReasonFor(int code) {
  // Extended codes carry the primary code in the low byte: 517 & 0xff is 5, SQLITE_BUSY, so it
  // counts as InUse.
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return PrefsError::Reason::InUse;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
      return PrefsError::Reason::Damaged;
    default:
      return PrefsError::Reason::Inaccessible;
  }
}

bool simulatedFullDisk = false;

// A row's value in its declared kind, or why the row fails that check: a number out of range
// for its kind, or a storage that is not of the kind at all.
struct RowValue {
  std::optional<PrefValue> value;
  std::string problem;
};

RowValue ReadValue(sqlite3_stmt* statement, std::string_view kind) {
  const int type = sqlite3_column_type(statement, 2);
  if (kind == "int" && type == SQLITE_INTEGER) {
    const sqlite3_int64 number = sqlite3_column_int64(statement, 2);
    if (number < INT_MIN || number > INT_MAX) return {std::nullopt, fmt::format("int {} is out of range", number)};
    return {PrefValue(static_cast<int>(number)), {}};
  }
  if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
    const double number = sqlite3_column_double(statement, 2);
    // A finite number beyond FLT_MAX, such as 1e39, has no float form; an infinity passes and
    // stays infinite.
    if (std::isfinite(number) && std::fabs(number) > FLT_MAX) {
      return {std::nullopt, fmt::format("float {} is out of range", number)};
    }
    return {PrefValue(static_cast<float>(number)), {}};
  }
  if (kind == "string" && type == SQLITE_TEXT) return {PrefValue(ColumnText(statement, 2)), {}};
  return {std::nullopt, fmt::format("its value is not a valid {}", kind)};
}

std::string BackupStamp() {
  const LocalDateTime now = Clock::LocalNow();
  return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", now.year, now.month, now.day, now.hour, now.minute, now.second);
}

}  // namespace

// SQLite refuses to close a connection that still has statements, so each Statement must end
// before its database; here they are locals of the functions that use them.
void PrefsDatabase::Closer::operator()(sqlite3* db) const { sqlite3_close(db); }

PrefsDatabase::PrefsDatabase(std::filesystem::path path) : path_(std::move(path)) {
  std::error_code error;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), error);
  if (error) throw PrefsError(PrefsError::Reason::Inaccessible, path_, error.message());
  if (std::filesystem::exists(path_, error) && !std::filesystem::is_regular_file(path_, error)) {
    throw PrefsError(PrefsError::Reason::Inaccessible, path_, "it is not a regular file");
  }

  // The sidecar lock is taken before SQLite touches the file, so a second instance is turned
  // away without reading or recovering a file that the first one is writing.
  std::filesystem::path lockPath = path_;
  lockPath += ".lock";
  switch (lock_.TryAcquire(lockPath)) {
    case FileLock::Result::Acquired:
      break;
    case FileLock::Result::HeldElsewhere:
      throw PrefsError(PrefsError::Reason::InUse, path_, "");
    case FileLock::Result::Failed:
      throw PrefsError(PrefsError::Reason::Inaccessible, path_,
                       fmt::format("lock file {}: {}", lockPath.string(), std::strerror(errno)));
  }

  try {
    // Order matters: the integrity check, the table check and the load only query the file, so a
    // damaged or foreign one is refused before TakeExclusiveAccess switches its journal mode or
    // CreateTable adds a table.
    Connect();
    CheckIntegrity();
    const bool existing = HasPrefsTable();
    if (existing) LoadSaved();
    TakeExclusiveAccess();
    if (!existing) CreateTable();
  } catch (const SqlFailure& failure) {
    throw PrefsError(ReasonFor(failure.code), path_, failure.message);
  }
}

PrefsDatabase::~PrefsDatabase() = default;

void PrefsDatabase::Connect() {
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr);
  // SQLite can hand back a connection even when opening fails; taking ownership first makes sure
  // it is closed, and its message can still be read below.
  db_.reset(raw);
  if (code != SQLITE_OK) {
    throw SqlFailure{code, raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(code)};
  }
  sqlite3_extended_result_codes(db_.get(), 1);
  // SQLite falls back to read-only access when the file cannot be opened for writing, so a
  // successful open does not yet prove that Save can work.
  if (sqlite3_db_readonly(db_.get(), "main") == 1) {
    throw PrefsError(PrefsError::Reason::Inaccessible, path_, "the file is read-only");
  }
  // Exclusive locking mode keeps SQLite's own lock from the first access until the connection
  // closes, which also keeps the WAL index in process memory (no -shm file).
  Run(db_.get(), "PRAGMA locking_mode=EXCLUSIVE");
}

// Read-only checks first: a file that is damaged or not ours must be reported, never rewritten.
void PrefsDatabase::CheckIntegrity() {
  Statement check = Prepare(db_.get(), "PRAGMA quick_check");
  if (!Step(db_.get(), check.get())) return;
  const std::string verdict = ColumnText(check.get(), 0);
  if (verdict != "ok") throw PrefsError(PrefsError::Reason::Damaged, path_, verdict);
}

// Tells a new file from an existing store: no schema objects at all means false, the expected
// table means true, and anything else throws, so a foreign database never gets a prefs table
// added.
bool PrefsDatabase::HasPrefsTable() {
  sqlite3* db = db_.get();
  Statement count = Prepare(db, "SELECT count(*) FROM sqlite_master");
  Step(db, count.get());
  if (sqlite3_column_int64(count.get(), 0) == 0) return false;

  struct Column {
    const char* name;
    const char* type;
    int notNull;
    int primaryKey;
  };
  // key is not flagged NOT NULL because SQLite does not imply it from a text primary key, and
  // value has an empty type because it is declared without one.
  static constexpr std::array<Column, 3> kExpected = {{
      {"key", "TEXT", 0, 1},
      {"kind", "TEXT", 1, 0},
      {"value", "", 1, 0},
  }};
  Statement columns =
      Prepare(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid");
  std::size_t index = 0;
  bool matches = true;
  while (matches && Step(db, columns.get())) {
    // The index test comes first, so a fourth column ends the comparison instead of reading past
    // the array.
    matches = index < kExpected.size() && ColumnText(columns.get(), 0) == kExpected[index].name &&
              ColumnText(columns.get(), 1) == kExpected[index].type &&
              sqlite3_column_int(columns.get(), 2) == kExpected[index].notNull &&
              sqlite3_column_int(columns.get(), 3) == kExpected[index].primaryKey;
    ++index;
  }
  // A missing prefs table yields no rows, which leaves index at 0, so it fails here too.
  if (!matches || index != kExpected.size()) {
    throw PrefsError(PrefsError::Reason::Damaged, path_,
                     "it is an SQLite database without the preference table");
  }
  return true;
}

// WAL with synchronous=FULL: a commit appends the changed pages to the write-ahead log and fsyncs
// it before Save returns, so a saved change survives a killed process and a power cut, while a
// commit torn by a crash fails its frame checksums and is ignored, leaving the last complete Save.
// (DELETE mode commits by unlinking the journal and would need synchronous=EXTRA for the same
// guarantee across a power cut.)
void PrefsDatabase::TakeExclusiveAccess() {
  sqlite3* db = db_.get();
  const std::string mode = QueryText(db, "PRAGMA journal_mode=WAL");
  if (mode != "wal") {
    throw PrefsError(PrefsError::Reason::Inaccessible, path_,
                     fmt::format("write-ahead logging is unavailable (journal mode {})", mode));
  }
  Run(db, "PRAGMA synchronous=FULL");
  // An empty exclusive transaction takes the lock now; exclusive locking mode then holds it, so a
  // conflict shows on opening and not at the first Save.
  Run(db, "BEGIN EXCLUSIVE");
  Run(db, "COMMIT");
}

void PrefsDatabase::CreateTable() {
  sqlite3* db = db_.get();
  Run(db, "BEGIN IMMEDIATE");
  Run(db, kCreateTable);
  Run(db, "COMMIT");
}

// A row that fails its check goes to setAside_ and not to saved_, so its key reads as absent while
// the row itself stays in the file.
void PrefsDatabase::LoadSaved() {
  sqlite3* db = db_.get();
  Statement rows = Prepare(db, "SELECT key, kind, value FROM prefs");
  while (Step(db, rows.get())) {
    std::string key = ColumnText(rows.get(), 0);
    const std::string kind = ColumnText(rows.get(), 1);
    RowValue row = ReadValue(rows.get(), kind);
    if (row.value) {
      saved_.insert_or_assign(std::move(key), std::move(*row.value));
    } else {
      setAside_.push_back({std::move(key), std::move(row.problem)});
    }
  }
}

// A pending entry decides alone, and an empty one marks a deletion that hides the saved value.
// With a saved 5 and a pending 7 under one key, the result is 7; after a pending DeleteAll, saved_
// no longer counts. The pointer leads into the store's own maps, so use it before the next change
// to the store.
const PrefValue* PrefsDatabase::Find(const std::string& key) const {
  if (auto change = pending_.find(key); change != pending_.end()) {
    return change->second ? &*change->second : nullptr;
  }
  if (deleteAllPending_) return nullptr;
  auto saved = saved_.find(key);
  return saved != saved_.end() ? &saved->second : nullptr;
}

void PrefsDatabase::Set(const std::string& key, PrefValue value) {
  // SQLite stores a NaN as NULL, which the table refuses; refusing it here keeps Save from failing
  // for every later change.
  const float* real = std::get_if<float>(&value);
  ENGINE_CHECK(real == nullptr || !std::isnan(*real), "preference '{}': store a number, not NaN", key);
  pending_.insert_or_assign(key, std::move(value));
}

void PrefsDatabase::Delete(const std::string& key) { pending_.insert_or_assign(key, std::nullopt); }

// Earlier changes are overtaken and dropped, while later ones collect in pending_ again and are
// applied after the deletion.
void PrefsDatabase::DeleteAll() {
  pending_.clear();
  deleteAllPending_ = true;
}

void PrefsDatabase::Save() {
  if (!HasUnsavedChanges()) return;
  sqlite3* db = db_.get();
  try {
    // The copy must be made while the file still holds the set-aside rows, and before BEGIN, as
    // SQLite cannot back up from a connection that is in the middle of writing. Once backup_ is
    // set, no further copy is made.
    if (!backup_ && TouchesSetAside()) BackUp();
    Run(db, "BEGIN IMMEDIATE");
    Commit();
  } catch (const SqlFailure& failure) {
    // A failed backup or BEGIN leaves no transaction, and SQLite ends one by itself after some
    // errors, so the rollback runs only when one is still open. The message was already copied
    // into failure, so the rollback cannot replace it.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    const bool full = (failure.code & 0xff) == SQLITE_FULL;
    throw PrefsError(full ? PrefsError::Reason::DiskFull : PrefsError::Reason::SaveFailed, path_, failure.message);
  }
  // The commit has succeeded; the same steps are now repeated on saved_, the deletion of
  // everything first, so memory matches the file.
  if (deleteAllPending_) saved_.clear();
  for (auto& [key, value] : pending_) {
    if (value) {
      saved_.insert_or_assign(key, std::move(*value));
    } else if (auto saved = saved_.find(key); saved != saved_.end()) {
      saved_.erase(saved);
    }
  }
  pending_.clear();
  deleteAllPending_ = false;
}

// Only a saved value can be set aside: an unknown key or a second call changes nothing. The file's
// row stays until a Save writes over it, and a pending value for the key is still read.
void PrefsDatabase::SetAside(const std::string& key, std::string reason) {
  if (saved_.erase(key) == 0) return;
  setAside_.push_back({key, std::move(reason)});
}

// Joins the saved keys that have no pending entry with the pending keys that hold a value. With a
// and b saved, a deleted and c set, the result is b, c.
std::vector<std::string> PrefsDatabase::Keys() const {
  std::vector<std::string> keys;
  if (!deleteAllPending_) {
    for (const auto& [key, value] : saved_) {
      if (!pending_.contains(key)) keys.push_back(key);
    }
  }
  for (const auto& [key, value] : pending_) {
    if (value) keys.push_back(key);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

void PrefsDatabase::SimulateFullDisk(bool full) { simulatedFullDisk = full; }

namespace {

struct ReadableRows {
  std::vector<std::pair<std::string, PrefValue>> rows;
  std::vector<std::string> notKept;
};

// Reads rows in rowid order from after rowid `from`; false when a read failed on the way. A
// damaged table can lead the walk back to rows it has passed: that ends the read as a failure, so
// every read moves `from` forward and stepping over damage always comes to an end.
bool ReadRowsFrom(sqlite3* db, sqlite3_int64& from, ReadableRows& read) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT rowid, key, kind, value FROM prefs WHERE rowid > ?1 ORDER BY rowid", -1, &raw,
                         nullptr) != SQLITE_OK) {
    return false;
  }
  Statement rows(raw);
  sqlite3_bind_int64(raw, 1, from);
  int code = SQLITE_ROW;
  while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
    const sqlite3_int64 rowid = sqlite3_column_int64(raw, 0);
    if (rowid <= from) return false;
    from = rowid;
    // The value is read as columns 1-3 would be by the store: shift by one column.
    const std::string key = ColumnText(raw, 1);
    const std::string kind = ColumnText(raw, 2);
    const int type = sqlite3_column_type(raw, 3);
    // These are the tests of ReadValue with the value in column 3; a change to one belongs in the
    // other.
    if (kind == "int" && type == SQLITE_INTEGER && sqlite3_column_int64(raw, 3) >= INT_MIN && sqlite3_column_int64(raw, 3) <= INT_MAX) {
      read.rows.emplace_back(key, PrefValue(static_cast<int>(sqlite3_column_int64(raw, 3))));
    } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER) &&
               !(std::isfinite(sqlite3_column_double(raw, 3)) && std::fabs(sqlite3_column_double(raw, 3)) > FLT_MAX)) {
      read.rows.emplace_back(key, PrefValue(static_cast<float>(sqlite3_column_double(raw, 3))));
    } else if (kind == "string" && type == SQLITE_TEXT) {
      read.rows.emplace_back(key, PrefValue(ColumnText(raw, 3)));
    } else {
      read.notKept.push_back(fmt::format("'{}': its value is not a valid {}", key, kind));
    }
  }
  return code == SQLITE_DONE;
}

// A raw view of the file's pages, for rows the table can no longer reach: a file cut short or
// with a damaged inner page still holds whole leaf pages of rows.
class PageScan {
 public:
  explicit PageScan(std::string bytes) : bytes_(std::move(bytes)) {}

  // Adds the rows of every table leaf page whose keys were not read already.
  void AddRows(ReadableRows& read, std::set<std::string>& seen) const {
    // The length is given because the signature ends in a zero byte, which would otherwise cut it
    // to 15.
    if (bytes_.size() < 100 || bytes_.compare(0, 16, std::string("SQLite format 3\0", 16)) != 0) return;
    // A page size of 65536 does not fit the two-byte field and is written as 1.
    std::size_t pageSize = Be(16, 2) == 1 ? 65536 : Be(16, 2);
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return;
    usable_ = pageSize - static_cast<unsigned char>(bytes_[20]);
    // Only whole pages are scanned: 10000 bytes in pages of 4096 give pages 0 and 1, and the last
    // 1808 bytes are passed over.
    for (std::size_t page = 0; (page + 1) * pageSize <= bytes_.size(); ++page) {
      LeafRows(page * pageSize, page == 0 ? 100 : 0, read, seen);
    }
  }

 private:
  // Reads width bytes, most significant first: 0x10 0x00 gives 4096. The caller makes sure that
  // the bytes exist.
  std::size_t Be(std::size_t at, int width) const {
    std::size_t value = 0;
    for (int i = 0; i < width; ++i) value = value << 8 | static_cast<unsigned char>(bytes_[at + i]);
    return value;
  }

  // An SQLite varint at at, moving at past it; nullopt past end.
  std::optional<std::uint64_t> Varint(std::size_t& at, std::size_t end) const {
    // Each byte adds seven bits, its high bit meaning that more follow, except a ninth byte, which
    // adds all eight: 0x81 0x00 gives 1 * 128 + 0 = 128.
    std::uint64_t value = 0;
    for (int i = 0; i < 9; ++i) {
      if (at >= end) return std::nullopt;
      const auto byte = static_cast<unsigned char>(bytes_[at++]);
      if (i == 8) return value << 8 | byte;
      value = value << 7 | (byte & 0x7f);
      if ((byte & 0x80) == 0) return value;
    }
    return value;
  }

  void LeafRows(std::size_t start, std::size_t header, ReadableRows& read, std::set<std::string>& seen) const {
    const std::size_t end = start + usable_;
    if (static_cast<unsigned char>(bytes_[start + header]) != 0x0d) return;
    const std::size_t cells = Be(start + header + 3, 2);
    for (std::size_t i = 0; i < cells && start + header + 8 + 2 * i + 2 <= end; ++i) {
      // Offsets count from the start of the page, even on the first one, where the page header
      // sits 100 bytes in.
      std::size_t at = start + Be(start + header + 8 + 2 * i, 2);
      const auto payload = Varint(at, end);
      // A cell holds the payload size, the rowid (read and dropped) and the payload. A payload
      // over usable_ - 35 bytes continues on other pages, so with 4096 usable bytes a row over
      // 4061 is skipped.
      if (!payload || !Varint(at, end) || *payload > usable_ - 35 || at + *payload > end) continue;
      Record(at, at + *payload, read, seen);
    }
  }

  // A row of the preference table: three columns, key text, kind text, and a value of the kind.
  void Record(std::size_t at, std::size_t end, ReadableRows& read, std::set<std::string>& seen) const {
    // The header size counts its own bytes, so header and body are both measured from here.
    const std::size_t start = at;
    const auto headerSize = Varint(at, end);
    if (!headerSize || start + *headerSize > end) return;
    std::vector<std::uint64_t> types;
    while (at < start + *headerSize) {
      const auto type = Varint(at, end);
      if (!type) return;
      types.push_back(*type);
    }
    // Text of n bytes has the type 13 + 2n, so the types of key and kind must be odd and at least
    // 13. The kind int, for instance, has type 19, which gives (19 - 13) / 2 = 3 bytes.
    if (types.size() != 3 || types[0] < 13 || types[0] % 2 == 0 || types[1] < 13 || types[1] % 2 == 0) return;
    std::size_t body = start + *headerSize;
    const std::size_t keyLength = (types[0] - 13) / 2;
    const std::size_t kindLength = (types[1] - 13) / 2;
    if (body + keyLength + kindLength > end) return;
    std::string key = bytes_.substr(body, keyLength);
    const std::string kind = bytes_.substr(body + keyLength, kindLength);
    body += keyLength + kindLength;
    std::optional<PrefValue> value = Value(types[2], kind, body, end);
    // A key enters seen only once its value is usable, so a broken copy does not hide a good one
    // on a later page; keys read through the table win over scanned ones.
    if (!value || !seen.insert(key).second) return;
    read.rows.emplace_back(std::move(key), std::move(*value));
  }

  std::optional<PrefValue> Value(std::uint64_t type, const std::string& kind, std::size_t at, std::size_t end) const {
    // Body widths for the integer types 0 to 6: type 5 takes 6 bytes and type 6 takes 8.
    static constexpr int kIntWidths[] = {0, 1, 2, 3, 4, 6, 8};
    if (kind == "string" && type >= 13 && type % 2 == 1) {
      const std::size_t length = (type - 13) / 2;
      if (at + length > end) return std::nullopt;
      return PrefValue(bytes_.substr(at, length));
    }
    // These two types stand for the constants 0 and 1 and store no bytes.
    if (kind == "int" && (type == 8 || type == 9)) return PrefValue(static_cast<int>(type - 8));
    if (kind == "int" && type >= 1 && type <= 6) {
      const int width = kIntWidths[type];
      if (at + width > end) return std::nullopt;
      std::uint64_t raw = Be(at, width);
      // Fills the upper bits of a negative number: the single byte 0xfe becomes -2. Eight bytes
      // need no filling, and a shift by 64 would be undefined.
      if (width < 8 && (raw >> (width * 8 - 1)) != 0) raw |= ~std::uint64_t{0} << (width * 8);  // sign
      const auto number = static_cast<std::int64_t>(raw);
      if (number < INT_MIN || number > INT_MAX) return std::nullopt;
      return PrefValue(static_cast<int>(number));
    }
    if (kind == "float" && type == 7 && at + 8 <= end) {
      const std::uint64_t raw = Be(at, 8);
      double number = 0;
      std::memcpy(&number, &raw, sizeof number);
      if (std::isnan(number) || (std::isfinite(number) && std::fabs(number) > FLT_MAX)) return std::nullopt;
      return PrefValue(static_cast<float>(number));
    }
    return std::nullopt;
  }

  std::string bytes_;
  mutable std::size_t usable_ = 0;
};

// Every row that can be read, stepping over damaged stretches of the table.
ReadableRows ReadWhatCanBeRead(const std::filesystem::path& path) {
  ReadableRows read;
  sqlite3* raw = nullptr;
  // SQLITE_OPEN_CREATE is left out, so a missing file is an error and not a new empty store.
  const int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  std::unique_ptr<sqlite3, void (*)(sqlite3*)> db(raw, [](sqlite3* d) { sqlite3_close(d); });
  if (code != SQLITE_OK) {
    read.notKept.push_back("the file cannot be read as a store at all");
    return read;
  }
  sqlite3_int64 from = INT64_MIN;
  bool complete = ReadRowsFrom(raw, from, read);
  int skipped = 0;
  // Each try starts further past the last row read: from 10 it asks for rows after 11, then 12,
  // then 14, until rows appear, the read completes or the jump reaches 2^40. With no row read at
  // all there is no place to start from, and the loop is skipped.
  for (sqlite3_int64 jump = 1; !complete && from != INT64_MIN && jump < (sqlite3_int64{1} << 40); jump *= 2) {
    sqlite3_int64 next = from + jump;
    const std::size_t before = read.rows.size() + read.notKept.size();
    complete = ReadRowsFrom(raw, next, read);
    if (read.rows.size() + read.notKept.size() != before || complete) {
      ++skipped;
      from = next;
      jump = 1;
    }
  }
  if (skipped > 0 || !complete) {
    std::set<std::string> seen;
    for (const auto& row : read.rows) seen.insert(row.first);
    std::ifstream in(path, std::ios::binary);
    PageScan(std::string(std::istreambuf_iterator<char>(in), {})).AddRows(read, seen);
    read.notKept.push_back("values in damaged parts of the file");
  }
  return read;
}

constexpr std::array<const char*, 3> kSidecars = {"-wal", "-journal", "-shm"};

void MoveAside(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  if (error) throw PrefsError(PrefsError::Reason::Inaccessible, from, error.message());
}

// Reads a scratch copy, so that what SQLite does on opening (replaying its log) never touches the
// kept file.
ReadableRows ReadCopyOf(const std::filesystem::path& kept, const std::filesystem::path& scratch) {
  std::error_code error;
  // The log may hold saves that have not reached the main file, so it is copied too.
  for (const char* suffix : {"", "-wal"}) {
    const std::filesystem::path from = kept.string() + suffix;
    if (std::filesystem::exists(from)) std::filesystem::copy_file(from, scratch.string() + suffix, error);
    if (error) throw PrefsError(PrefsError::Reason::Inaccessible, scratch, error.message());
  }
  ReadableRows read = ReadWhatCanBeRead(scratch);
  for (const char* suffix : {"", "-wal", "-journal", "-shm"}) std::filesystem::remove(scratch.string() + suffix, error);
  return read;
}

}  // namespace

// Salvages into a new file while the original stays beside it as report.backup. A path with no
// file fails at the first rename.
PrefsRepairReport PrefsDatabase::Repair(const std::filesystem::path& path) {
  std::filesystem::path lockPath = path;
  lockPath += ".lock";
  PrefsRepairReport report;
  ReadableRows read;
  {
    // The block ends the lock's life before fresh, which takes the same lock file, is built.
    FileLock lock;
    if (lock.TryAcquire(lockPath) == FileLock::Result::HeldElsewhere) throw PrefsError(PrefsError::Reason::InUse, path, "");
    report.backup = BackupPath(path);
    MoveAside(path, report.backup);
    for (const char* sidecar : kSidecars) {
      const std::filesystem::path from = path.string() + sidecar;
      // Side files take the backup's name as their prefix so that SQLite finds them with it; left
      // behind, an old log would lie next to the new store.
      if (std::filesystem::exists(from)) MoveAside(from, report.backup.string() + sidecar);
    }
    read = ReadCopyOf(report.backup, path.string() + ".repairing");
  }
  PrefsDatabase fresh(path);
  for (auto& [key, value] : read.rows) fresh.Set(key, std::move(value));
  fresh.Save();
  report.kept = static_cast<int>(read.rows.size());
  report.notKept = std::move(read.notKept);
  return report;
}

bool PrefsDatabase::TouchesSetAside() const {
  if (setAside_.empty()) return false;
  if (deleteAllPending_) return true;
  return std::any_of(setAside_.begin(), setAside_.end(), [this](const SetAsideRow& row) { return pending_.contains(row.key); });
}

// A consistent copy of the whole file (the write-ahead log included), rows set aside and all.
std::filesystem::path PrefsDatabase::BackupPath(const std::filesystem::path& path) {
  std::filesystem::path copy = path;
  copy += ".bad-" + BackupStamp();
  // A name already taken, by a copy made in the same second for example, gets a counter that
  // starts at 2.
  for (int n = 2; std::filesystem::exists(copy); ++n) {
    copy = path;
    copy += fmt::format(".bad-{}-{}", BackupStamp(), n);
  }
  return copy;
}

void PrefsDatabase::BackUp() {
  const std::filesystem::path copy = BackupPath(path_);
  sqlite3* target = nullptr;
  int code = sqlite3_open_v2(copy.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<sqlite3, Closer> closer(target);
  if (code != SQLITE_OK) throw SqlFailure{code, fmt::format("cannot make the backup {}", copy.string())};
  sqlite3_backup* backup = sqlite3_backup_init(target, "main", db_.get(), "main");
  if (backup == nullptr) throw SqlFailure{sqlite3_errcode(target), sqlite3_errmsg(target)};
  sqlite3_backup_step(backup, -1);
  code = sqlite3_backup_finish(backup);
  if (code != SQLITE_OK) throw SqlFailure{code, fmt::format("cannot make the backup {}", copy.string())};
  // Set only after success, so a failed copy stops this Save and the next one tries again.
  backup_ = copy;
}

// Writes the pending changes inside the open transaction and commits it.
void PrefsDatabase::Commit() {
  sqlite3* db = db_.get();
  // This goes first, so values set after DeleteAll survive it.
  if (deleteAllPending_) Run(db, "DELETE FROM prefs");
  Statement upsert = Prepare(db,
                             "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                             "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  Statement remove = Prepare(db, "DELETE FROM prefs WHERE key = ?1");
  for (const auto& [key, value] : pending_) {
    sqlite3_stmt* statement = value ? upsert.get() : remove.get();
    Check(db, sqlite3_reset(statement));
    BindText(db, statement, 1, key);
    if (value) {
      BindText(db, statement, 2, kKindNames[value->index()]);
      BindValue(db, statement, 3, *value);
    }
    while (Step(db, statement)) {
    }
  }
  // Fails with the transaction still open, so Save goes through its real rollback path.
  if (simulatedFullDisk) throw SqlFailure{SQLITE_FULL, sqlite3_errstr(SQLITE_FULL)};
  Run(db, "COMMIT");
}

}  // namespace engine
