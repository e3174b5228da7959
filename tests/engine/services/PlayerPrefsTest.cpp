/*
 * Checks the preference store from the caller's side: typed values under string keys, kept in one
 * SQLite file. Writes are visible to reads at once but reach the file only through Save, so many
 * tests save, close and open again to tell pending state from stored state. PlayerPrefs is one
 * store for the whole process, which is why the fixture opens it on a fresh file before each test
 * and closes it afterwards. Further tests cover misuse, where a failed check either ends the
 * process or, in lenient mode, is logged and ignored, and the exact table that other programs
 * read.
 */
#include "engine/services/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/core/Precondition.h"
#include "engine/services/Folders.h"
#include "engine/services/PrefsDatabase.h"
#include "engine/services/PrefsError.h"
#include "tests/engine/services/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

using services_test::TempDir;

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::Open(file_); }
  void TearDown() override { PlayerPrefs::Close(); }

  // Closes without saving, so whatever was still pending is dropped and later reads come from the
  // file alone. Call Save first if the changes should survive.
  void Reopen() {
    PlayerPrefs::Close();
    PlayerPrefs::Open(file_);
  }

  TempDir dir_;
  // Built from dir_, so it must stay declared after it: members are initialised in order of
  // declaration.
  std::filesystem::path file_ = dir_.Path() / "prefs.sqlite3";
};

// One write to key "k" and what each getter must then return. The getters are called with the
// defaults -1, -1.0f and "dflt", so those values in a column mean that the stored kind did not
// match.
struct StoredCase {
  const char* label;
  std::function<void()> store;
  int asInt;
  float asFloat;
  std::string asString;
};

// Every kind reads back as itself and as the default through the other getters, before and
// after a Save and reopen.
TEST_F(PlayerPrefsTest, EachKindReadsBackAndOtherKindsReadTheDefault) {
  const std::vector<StoredCase> cases = {
      {"int", [] { PlayerPrefs::SetInt("k", 42); }, 42, -1.0f, "dflt"},
      {"negative int", [] { PlayerPrefs::SetInt("k", std::numeric_limits<int>::min()); },
       std::numeric_limits<int>::min(), -1.0f, "dflt"},
      {"float", [] { PlayerPrefs::SetFloat("k", 2.5f); }, -1, 2.5f, "dflt"},
      {"float max", [] { PlayerPrefs::SetFloat("k", std::numeric_limits<float>::max()); }, -1,
       std::numeric_limits<float>::max(), "dflt"},
      {"string", [] { PlayerPrefs::SetString("k", "50,0,0"); }, -1, -1.0f, "50,0,0"},
      {"empty string", [] { PlayerPrefs::SetString("k", ""); }, -1, -1.0f, ""},
      {"digits string", [] { PlayerPrefs::SetString("k", "7"); }, -1, -1.0f, "7"},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.label);
    c.store();
    // The first pass reads the pending write, the second reads the value back from the file. Every
    // case uses the same key, so each store() also replaces the kind left by the case before it.
    for (int pass = 0; pass < 2; ++pass) {
      EXPECT_TRUE(PlayerPrefs::HasKey("k"));
      EXPECT_EQ(PlayerPrefs::GetInt("k", -1), c.asInt);
      EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.0f), c.asFloat);
      EXPECT_EQ(PlayerPrefs::GetString("k", "dflt"), c.asString);
      PlayerPrefs::Save();
      Reopen();
    }
  }
}

TEST_F(PlayerPrefsTest, AbsentKeysReadTheDefaults) {
  EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("missing", "none"), "none");
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
}

TEST_F(PlayerPrefsTest, UnusualKeysAndValuesAreStoredVerbatim) {
  // Each text serves as key and, with "!" added, as value. The quote and the SQL fragment would
  // break a statement built by joining strings. The last text passes its length, 10, because a
  // constructor without it would stop at the NUL and keep only "nul".
  const std::vector<std::string> texts = {
      "", "it's", "x'); DROP TABLE prefs; --", "\xe9\x87\x91\xe5\xb8\x81", "line\nbreak",
      std::string("nul\0inside", 10)};
  for (const std::string& text : texts) PlayerPrefs::SetString(text, text + "!");
  PlayerPrefs::Save();
  Reopen();
  for (const std::string& text : texts) EXPECT_EQ(PlayerPrefs::GetString(text, "?"), text + "!");
}

TEST_F(PlayerPrefsTest, ReadsSeePendingWritesBeforeSave) {
  PlayerPrefs::SetInt("level", 3);
  PlayerPrefs::Save();
  PlayerPrefs::SetInt("level", 4);
  PlayerPrefs::SetString("gold", "1,2");
  EXPECT_EQ(PlayerPrefs::GetInt("level", 0), 4);
  EXPECT_EQ(PlayerPrefs::GetString("gold", ""), "1,2");
  // At this point "level" is 3 in the file and 4 among the pending writes; the delete has to hide
  // both, or the older 3 would show through again.
  PlayerPrefs::DeleteKey("level");
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("gold"));
  // A write that follows DeleteAll must not be swallowed by the pending wipe.
  PlayerPrefs::SetInt("after", 1);
  EXPECT_TRUE(PlayerPrefs::HasKey("after"));
}

TEST_F(PlayerPrefsTest, UnsavedWritesAreGoneAfterReopen) {
  PlayerPrefs::SetInt("level", 3);
  PlayerPrefs::SetString("kept", "yes");
  PlayerPrefs::Save();
  // The three kinds of unsaved change follow: a new value for a saved key, a key the file lacks,
  // and a delete. Each must vanish on reopening.
  PlayerPrefs::SetInt("level", 9);
  PlayerPrefs::SetInt("fresh", 1);
  PlayerPrefs::DeleteKey("kept");
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("level", 0), 3);
  EXPECT_FALSE(PlayerPrefs::HasKey("fresh"));
  EXPECT_EQ(PlayerPrefs::GetString("kept", ""), "yes");
}

TEST_F(PlayerPrefsTest, DeleteKeyIsSavedAndLeavesOtherKeys) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::Save();
  PlayerPrefs::DeleteKey("a");
  // Deleting a key that does not exist is allowed and must not disturb the save of the real delete
  // beside it.
  PlayerPrefs::DeleteKey("never-set");
  PlayerPrefs::Save();
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("b", 0), 2);
}

TEST_F(PlayerPrefsTest, DeleteAllThenSetKeepsOnlyTheNewKeys) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetString("b", "x");
  PlayerPrefs::Save();
  PlayerPrefs::DeleteAll();
  // Order matters within one save: the wipe applies to "a" and "b", and "c", set after it, has to
  // be written.
  PlayerPrefs::SetInt("c", 3);
  PlayerPrefs::Save();
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_EQ(PlayerPrefs::GetInt("c", 0), 3);
}

TEST_F(PlayerPrefsTest, ChangingAKeysKindReplacesIt) {
  PlayerPrefs::SetInt("k", 5);
  PlayerPrefs::Save();
  PlayerPrefs::SetString("k", "five");
  PlayerPrefs::Save();
  Reopen();
  // The key has one row, so the string took the place of the int 5, and GetInt falls back to its
  // default.
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("k", ""), "five");
}

TEST_F(PlayerPrefsTest, NanIsRefusedAndLaterSavesStillWork) {
  {
    // Within this scope a failed check lets the program carry on, so the refused write can be
    // inspected. The scope must end before the death test below, which needs the failure to end
    // the process.
    const Precondition::ModeScope lenient(false);
    PlayerPrefs::SetFloat("f", std::nanf(""));
    EXPECT_FALSE(PlayerPrefs::HasKey("f"));
  }
  // The threadsafe style runs the death test in a freshly started copy of the test program instead
  // of continuing straight from a fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(PlayerPrefs::SetFloat("f", std::nanf("")), "preference 'f': store a number, not NaN");
  PlayerPrefs::SetFloat("f", -0.0f);
  PlayerPrefs::SetFloat("inf", std::numeric_limits<float>::infinity());
  PlayerPrefs::Save();
  Reopen();
  // -0.0f compares equal to 0.0f, so only the sign bit shows that the value came back unchanged.
  EXPECT_TRUE(std::signbit(PlayerPrefs::GetFloat("f", 1.0f)));
  EXPECT_EQ(PlayerPrefs::GetFloat("inf", 0.0f), std::numeric_limits<float>::infinity());
}

// Other tools read the save file, so its table and value kinds are fixed.
TEST_F(PlayerPrefsTest, FileHoldsThePrefsTableWithKindsAndTypedValues) {
  PlayerPrefs::SetInt("i", 1);
  PlayerPrefs::SetFloat("f", 0.5f);
  PlayerPrefs::SetString("s", "t");
  PlayerPrefs::Save();
  // The file is examined through SQLite directly, so the store must let go of it first.
  PlayerPrefs::Close();

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* schema = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'prefs'", -1, &schema,
                               nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(schema), SQLITE_ROW);
  // SQLite keeps the text of the column list as it was written, so even different spacing in the
  // store's schema fails this comparison.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(schema, 0)),
               "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
               "('int','float','string')), value NOT NULL)");
  sqlite3_finalize(schema);

  sqlite3_stmt* rows = nullptr;
  // typeof gives the storage class of the value itself, independent of the kind column.
  // SetFloat("f", 0.5f), for example, must yield "f:float:real".
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key || ':' || kind || ':' || typeof(value) FROM prefs ORDER BY key",
                               -1, &rows, nullptr),
            SQLITE_OK);
  std::vector<std::string> seen;
  while (sqlite3_step(rows) == SQLITE_ROW) {
    seen.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)));
  }
  sqlite3_finalize(rows);
  sqlite3_close(db);
  EXPECT_EQ(seen, (std::vector<std::string>{"f:float:real", "i:int:integer", "s:string:text"}));
  PlayerPrefs::Open(file_);
}

// Using the store before Open is a fault of the calling code: it stops a test; a release build
// logs it, reads the defaults and writes nothing.
TEST_F(PlayerPrefsTest, UseBeforeOpenIsAFailedCheck) {
  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::IsOpen());
  {
    const Precondition::ModeScope lenient(false);
    std::vector<std::string> errors;
    const int sink = Log::AddSink([&errors](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) errors.push_back(line);
    });
    EXPECT_EQ(PlayerPrefs::GetInt("k", 4), 4);
    EXPECT_EQ(PlayerPrefs::GetString("s", "default"), "default");
    PlayerPrefs::SetInt("k", 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_FALSE(PlayerPrefs::Save());
    Log::RemoveSink(sink);
    // One error for each of the five calls above: two getters, SetInt, HasKey and Save.
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_NE(errors[0].find("open the store with PlayerPrefs::Open"), std::string::npos) << errors[0];
  }
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(PlayerPrefs::GetInt("k", 0), "PlayerPrefs::Open");
  EXPECT_DEATH(PlayerPrefs::SetInt("k", 1), "PlayerPrefs::Open");
}

TEST_F(PlayerPrefsTest, DefaultFileIsInTheDataFolder) {
  PlayerPrefs::Close();
  Folders::Configure(dir_.Path() / "data");
  PlayerPrefs::Open();
  // Put back before the checks, so Path() has to report the file chosen when the store was opened.
  Folders::Configure(std::nullopt);
  EXPECT_EQ(PlayerPrefs::Path(), dir_.Path() / "data" / "prefs.sqlite3");
  EXPECT_TRUE(std::filesystem::is_regular_file(dir_.Path() / "data" / "prefs.sqlite3"));
}

TEST_F(PlayerPrefsTest, SecondOpenInTheSameProcessIsRefused) {
  try {
    // The fixture already holds this file open, so the constructor must throw; reaching the next
    // line fails the test.
    PrefsDatabase second(file_);
    FAIL() << "expected PrefsError";
  } catch (const PrefsError& error) {
    EXPECT_EQ(error.reason(), PrefsError::Reason::InUse);
    EXPECT_EQ(error.path(), file_);
  }
  EXPECT_TRUE(PlayerPrefs::IsOpen());
}

TEST_F(PlayerPrefsTest, EmptyFileOpensAsANewStore) {
  PlayerPrefs::Close();
  // SQLite accepts a file of zero bytes as an empty database, so this counts as a new store and
  // not as damage.
  services_test::WriteBytes(file_, "");
  PlayerPrefs::Open(file_);
  PlayerPrefs::SetInt("k", 1);
  PlayerPrefs::Save();
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("k", 0), 1);
}

}  // namespace
}  // namespace engine
