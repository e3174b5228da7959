// A full disk and rows the store cannot use: nothing is thrown at the game, nothing pending is
// lost, and a row is never written over before the file was copied.
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/PrefsDatabase.h"
#include "engine/services/PrefsError.h"
#include "tests/engine/services/StoreFile.h"
#include "tests/engine/services/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

using services_test::TempDir;

// Changes a store file through its own SQLite connection while the store is closed. The text may
// hold several statements separated by semicolons; sqlite3_exec runs them in turn.
void RunSql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
}

// The raw value of a row of a store file that no one has open.
using services_test::RawValue;

// Finds backup copies by the prefix of their names. The order of a directory listing is
// unspecified, so an index into the result is meaningful only once its size is known to be 1.
std::vector<std::filesystem::path> Backups(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with("prefs.sqlite3.bad-")) found.push_back(entry.path());
  }
  return found;
}

class PrefsTroubleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsole(false);
    // Backup names carry the local time, so a fixed clock makes them predictable: 5 March 2026,
    // 14:07:09 becomes "20260305-140709".
    Clock::SetFakeLocal(2026, 3, 5, 14, 7, 9);
  }
  void TearDown() override {
    // These settings are shared by the whole process and would leak into later tests. The save
    // handler goes before Close because the one set by the full disk test refers to a vector that
    // no longer exists by now.
    PrefsDatabase::SimulateFullDisk(false);
    PlayerPrefs::OnSaveFailed(nullptr);
    PlayerPrefs::Close();
    Clock::UseSystem();
    Log::SetConsole(true);
  }

  // A saved store whose rows are then changed behind its back.
  void MakeStore(const std::string& sql) {
    // Writes one row for each way a case may spoil it: "big" as an int, "far" as a float, with
    // "level" and "name" left to show that sound rows survive.
    PlayerPrefs::Open(file_);
    PlayerPrefs::SetInt("level", 7);
    PlayerPrefs::SetInt("big", 1);
    PlayerPrefs::SetFloat("far", 1);
    PlayerPrefs::SetString("name", "kept");
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    // Leaving SQLite in the DELETE journal mode means no write-ahead log stays beside the file, so
    // the edit is in the main file itself. Pass "SELECT 1" to leave the rows as they were saved.
    RunSql(file_, sql + "; PRAGMA journal_mode=DELETE;");
  }

  TempDir dir_;
  std::filesystem::path file_ = dir_.Path() / "prefs.sqlite3";
};

TEST_F(PrefsTroubleTest, AFullDiskKeepsTheChangesTellsOnceEachSaveAndSavesWhenSpaceReturns) {
  PlayerPrefs::Open(file_);
  std::vector<PrefsError::Reason> heard;
  PlayerPrefs::OnSaveFailed([&heard](const PrefsError& error) { heard.push_back(error.reason()); });
  PlayerPrefs::SetInt("level", 3);
  PrefsDatabase::SimulateFullDisk(true);
  EXPECT_FALSE(PlayerPrefs::Save());
  // Added between two failed saves, so the later successful Save has to write both this and the
  // older "level".
  PlayerPrefs::SetInt("gold", 9);
  EXPECT_FALSE(PlayerPrefs::Save());
  // One report for each failed Save, hence two, even though the disk was full throughout.
  EXPECT_EQ(heard, (std::vector<PrefsError::Reason>{PrefsError::Reason::DiskFull, PrefsError::Reason::DiskFull}));
  EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
  EXPECT_EQ(PlayerPrefs::GetInt("level", 0), 3) << "the game plays on with what it has";

  PrefsDatabase::SimulateFullDisk(false);
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
  PlayerPrefs::Close();
  PlayerPrefs::Open(file_);
  EXPECT_EQ(PlayerPrefs::GetInt("level", 0), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("gold", 0), 9);
}

TEST_F(PrefsTroubleTest, RowsThatFailTheirKindAreSetAsideAndCopiedOnceBeforeTheyAreWrittenOver) {
  struct Case {
    const char* label;
    const char* sql;
    const char* key;
    const char* reason;
  };
  // Each statement alters only the value and leaves kind as it was, which the table allows because
  // its CHECK covers kind alone. 1099511627776 is 2^40, -2147483649 is one below the smallest
  // 32-bit int, and 1e300 is far above the largest float, about 3.4e38.
  const std::vector<Case> cases = {
      {"int of 2^40", "UPDATE prefs SET value = 1099511627776 WHERE key = 'big'", "big", "int 1099511627776 is out of range"},
      {"int below int", "UPDATE prefs SET value = -2147483649 WHERE key = 'big'", "big", "out of range"},
      {"float beyond float", "UPDATE prefs SET value = 1e300 WHERE key = 'far'", "far", "float 1e+300 is out of range"},
      {"text in an int", "UPDATE prefs SET value = 'three' WHERE key = 'big'", "big", "not a valid int"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    // Points the fixture at a new folder for each case, so backups from one case are not counted
    // in the next.
    file_ = dir.Path() / "prefs.sqlite3";
    MakeStore(c.sql);
    // Read before the store opens the file, as the reference for what the backup must contain.
    const std::string saved = *RawValue(file_, c.key);

    PlayerPrefs::Open(file_);
    ASSERT_EQ(PlayerPrefs::SetAsideRows().size(), 1u);
    EXPECT_EQ(PlayerPrefs::SetAsideRows()[0].key, c.key);
    EXPECT_NE(PlayerPrefs::SetAsideRows()[0].reason.find(c.reason), std::string::npos) << PlayerPrefs::SetAsideRows()[0].reason;
    EXPECT_FALSE(PlayerPrefs::HasKey(c.key)) << "it reads as absent";
    EXPECT_EQ(PlayerPrefs::GetInt("level", 0), 7) << "every other row is kept";
    EXPECT_EQ(PlayerPrefs::GetString("name", ""), "kept");

    // Saving another key leaves the bad row alone, so no copy is due yet.
    PlayerPrefs::SetInt("level", 8);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(Backups(dir.Path()).empty()) << "nothing written over it yet";
    // The first write to the bad key triggers the copy. The second, below, finds the row already
    // replaced by a good one and must not make another.
    PlayerPrefs::SetInt(c.key, 2);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt(c.key, 3);
    EXPECT_TRUE(PlayerPrefs::Save());
    const auto backups = Backups(dir.Path());
    ASSERT_EQ(backups.size(), 1u) << "copied once";
    EXPECT_EQ(backups[0].filename().string(), "prefs.sqlite3.bad-20260305-140709");
    EXPECT_EQ(PlayerPrefs::Backup(), backups[0]);
    PlayerPrefs::Close();
    EXPECT_EQ(RawValue(backups[0], c.key), saved) << "the copy holds the row as it was";
    // "level" was 7 when the store was opened and 8 after the first Save, so the 8 shows that the
    // copy was made just before the row was replaced and not at opening.
    EXPECT_EQ(RawValue(backups[0], "level"), "8");
  }
}

TEST_F(PrefsTroubleTest, TheGameCanSetARowAsideAndDeletingEverythingCopiesFirst) {
  MakeStore("SELECT 1");
  PlayerPrefs::Open(file_);
  PlayerPrefs::SetAside("level", "level 7 is not a level");
  // Setting aside a key that has no row does nothing, which is why the list below holds one entry
  // and not two.
  PlayerPrefs::SetAside("absent", "never there");
  ASSERT_EQ(PlayerPrefs::SetAsideRows().size(), 1u);
  // The row still holds 7, but it now reads as absent, so the default 1 comes back.
  EXPECT_EQ(PlayerPrefs::GetInt("level", 1), 1);
  // Wiping the table would destroy the row that was set aside, so it calls for a backup just as
  // writing over it does.
  PlayerPrefs::DeleteAll();
  EXPECT_TRUE(PlayerPrefs::Save());
  ASSERT_EQ(Backups(dir_.Path()).size(), 1u);
  PlayerPrefs::Close();
  EXPECT_EQ(RawValue(Backups(dir_.Path())[0], "level"), "7");
}

TEST_F(PrefsTroubleTest, KeysListsWhatTheGameSees) {
  MakeStore("SELECT 1");
  PlayerPrefs::Open(file_);
  PlayerPrefs::DeleteKey("big");
  PlayerPrefs::SetInt("new", 1);
  // Expected in alphabetical order, with pending changes counted although nothing was saved: "big"
  // is gone and "new" is present.
  EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"far", "level", "name", "new"}));
}

}  // namespace
}  // namespace engine
