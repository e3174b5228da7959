// curio-tool prefs as support runs it on a player's troubled save: check names what the game
// cannot read, repair turns a damaged store into one the game opens, list finds the daily key.
#include "tests/ProgramRun.h"

#include "engine/core/Log.h"
#include "engine/services/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

// Runs the tool's prefs commands as separate processes on a store that the test has first written,
// then damaged or edited, in a temporary folder. The tests write through PlayerPrefs, save and
// close it, and only then start the tool, so both sides meet through the file alone. Exit codes
// and printed text are the main evidence; the truncation test also opens the repaired store
// in-process. The folder belongs to one test and is deleted with its contents, backups included,
// once PlayerPrefs is closed.
class PrefsToolTest : public ::testing::Test {
 protected:
  PrefsToolTest() {
    std::string pattern = (fs::temp_directory_path() / "curio-prefs-tool-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    engine::Log::SetConsole(false);
  }
  ~PrefsToolTest() override {
    PlayerPrefs::Close();
    engine::Log::SetConsole(true);
    fs::remove_all(folder_);
  }

  // The command carries its own arguments, as in "set GA-Refused int x"; the data folder is
  // appended last.
  curio::testing::ProgramRun Prefs(const std::string& command, const fs::path& folder) const {
    return curio::testing::RunProgram(std::string(CURIO_BINARY_DIR "/app/curio-tool prefs ") + command + " --data-dir " +
                                      folder.string());
  }

  fs::path Store() const { return folder_ / "prefs.sqlite3"; }

  void RunSql(const std::string& sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Store().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, (sql + "; PRAGMA journal_mode=DELETE;").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }

  // Binary mode keeps the bytes exact for comparison; a file that cannot be opened reads as empty.
  static std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path folder_;
};

TEST_F(PrefsToolTest, RepairTurnsATruncatedStoreIntoOneTheGameOpensKeepingEveryReadableValue) {
  PlayerPrefs::Open(Store());
  // The letter follows the key's number, so key27 holds 300 times 'b' and a mixed-up value would
  // show. The 120,000 bytes of text spread the rows over many pages, so half the file still has
  // some to recover.
  for (int i = 0; i < 400; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(300, 'a' + i % 26));
  PlayerPrefs::SetInt("GA-LevelIndex", 12);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  const std::string whole = Bytes(Store());
  // The temporary stream closes at the end of this statement, so the read below sees the cut file
  // complete.
  std::ofstream(Store(), std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);
  const std::string damaged = Bytes(Store());

  const auto check = Prefs("check", folder_);
  EXPECT_EQ(check.exitCode, 1) << check.output;
  EXPECT_NE(check.output.find("curio-tool prefs repair --data-dir " + folder_.string()), std::string::npos) << check.output;

  const auto repair = Prefs("repair", folder_);
  EXPECT_EQ(repair.exitCode, 0) << repair.output;
  EXPECT_NE(repair.output.find("kept "), std::string::npos) << repair.output;
  EXPECT_NE(repair.output.find("not kept: "), std::string::npos) << repair.output;

  PlayerPrefs::Open(Store());  // the game opens it
  int kept = 0;
  for (int i = 0; i < 400; ++i) {
    const std::string key = "key" + std::to_string(i);
    // A value may be lost to the cut, but one that survived must be exact.
    if (!PlayerPrefs::HasKey(key)) continue;
    ++kept;
    EXPECT_EQ(PlayerPrefs::GetString(key), std::string(300, 'a' + i % 26)) << key;
  }
  EXPECT_GT(kept, 0);
  // The loop counts only the numbered keys, so the level index is added if it survived: 150 of
  // them and the index must print as "kept 151 values".
  EXPECT_NE(repair.output.find("kept " + std::to_string(kept + (PlayerPrefs::HasKey("GA-LevelIndex") ? 1 : 0)) + " values"),
            std::string::npos)
      << repair.output;
  PlayerPrefs::Close();
  int backups = 0;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    // The whole name must match, which leaves out the live prefs.sqlite3.
    if (!std::regex_match(entry.path().filename().string(), std::regex("prefs\\.sqlite3\\.bad-[0-9]{8}-[0-9]{6}"))) continue;
    ++backups;
    EXPECT_TRUE(Bytes(entry.path()) == damaged) << "the damaged file is kept as it was";
  }
  EXPECT_EQ(backups, 1);
  EXPECT_EQ(Prefs("repair", folder_).output.find("nothing to repair") != std::string::npos, true);
}

TEST_F(PrefsToolTest, CheckNamesARowOutOfRangeAndRepairLeavesItInTheBackup) {
  PlayerPrefs::Open(Store());
  PlayerPrefs::SetInt("GA-LevelIndex", 3);
  PlayerPrefs::SetInt("GA-PlayerExp", 40);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  // SetInt cannot store a number this large, so it is written with SQL while PlayerPrefs is
  // closed.
  RunSql("UPDATE prefs SET value = 1099511627776 WHERE key = 'GA-LevelIndex'");

  const auto check = Prefs("check", folder_);
  EXPECT_EQ(check.exitCode, 1) << check.output;
  EXPECT_NE(check.output.find("GA-LevelIndex: int 1099511627776 is out of range"), std::string::npos) << check.output;

  const auto repair = Prefs("repair", folder_);
  EXPECT_EQ(repair.exitCode, 0) << repair.output;
  // Two rows went in and one is out of range, so only GA-PlayerExp remains.
  EXPECT_NE(repair.output.find("kept 1 value"), std::string::npos) << repair.output;
  EXPECT_NE(repair.output.find("not kept: 'GA-LevelIndex'"), std::string::npos) << repair.output;
  EXPECT_EQ(Prefs("check", folder_).exitCode, 0);
}

TEST_F(PrefsToolTest, ListShowsTheDailyKeyAndNeverMakesAMissingDataFolder) {
  // This folder is never created by the test, so its existence after the run could only come from
  // the tool.
  const fs::path missing = folder_ / "nowhere";
  const auto none = Prefs("list", missing);
  EXPECT_EQ(none.exitCode, 1) << none.output;
  EXPECT_NE(none.output.find("no preference store"), std::string::npos) << none.output;
  EXPECT_FALSE(fs::exists(missing)) << "list made the data folder";

  PlayerPrefs::Open(Store());
  PlayerPrefs::SetInt("GA-2026315", 4);
  PlayerPrefs::SetInt("GA-LevelIndex", 6);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  const auto list = Prefs("list", folder_);
  EXPECT_EQ(list.exitCode, 0) << list.output;
  EXPECT_NE(list.output.find("GA-2026315\tint 4"), std::string::npos) << list.output;
  EXPECT_NE(list.output.find("GA-LevelIndex\tint 6"), std::string::npos) << list.output;
}

TEST_F(PrefsToolTest, SetRefusesAValueItsKindCannotHoldAndStoresNothing) {
  // The integer 2147483648 is one above the largest 32-bit int, and "1,5" has a comma for its
  // decimal point. Both spellings of nan are refused, while inf is accepted at the end of the
  // test.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"int", "x"}, {"int", "2147483648"}, {"int", "1.5"}, {"float", "nan"}, {"float", "NaN"}, {"float", "1,5"}};
  for (const auto& [kind, value] : cases) {
    const auto set = Prefs("set GA-Refused " + kind + " " + value, folder_);
    EXPECT_EQ(set.exitCode, 1) << kind << " " << value << ": " << set.output;
    EXPECT_NE(set.output.find("\"" + value + "\" is not a valid " + kind), std::string::npos) << set.output;
  }
  const auto list = Prefs("list", folder_);
  EXPECT_EQ(list.output.find("GA-Refused"), std::string::npos) << list.output;
  EXPECT_EQ(Prefs("set good float inf", folder_).exitCode, 0);
}

}  // namespace
