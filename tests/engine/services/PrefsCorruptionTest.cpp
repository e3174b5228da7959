/*
 * Feeds the preference store files it must not accept and checks how it declines them. Each maker
 * function leaves one kind of bad file at a path; the main test then tries to open it and compares
 * the error's reason, path and text. It also compares the file's bytes with a copy read
 * beforehand, since a refusal must not alter the file. A path that cannot be a file at all has a
 * reason of its own.
 */
#include "engine/services/PlayerPrefs.h"
#include "engine/services/PrefsError.h"
#include "tests/engine/services/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

using services_test::ReadBytes;
using services_test::TempDir;
using services_test::WriteBytes;

// The statements run through a separate SQLite connection, so the store must not have the file
// open. SQLite allocates the error message, which is why sqlite3_free releases it; it stays null
// on success.
void RunSql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
}

void MakeRandomBytes(const std::filesystem::path& file) {
  // The fixed seed gives the same 8192 bytes on every run, so a failure can be repeated.
  std::mt19937 random(12345);
  std::string bytes(8192, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  WriteBytes(file, bytes);
}

// A real save with many pages, cut in the middle the way a bad copy or a full disk leaves it.
void MakeTruncatedSave(const std::filesystem::path& file) {
  PlayerPrefs::Open(file);
  // 400 values of 300 characters come to 120000 bytes of text, so cutting the file in half is
  // certain to lose stored data. The letter cycles through the alphabet: i = 27 gives 'b'.
  for (int i = 0; i < 400; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(300, 'a' + i % 26));
  PlayerPrefs::Save();
  PlayerPrefs::Close();
  const std::string bytes = ReadBytes(file);
  WriteBytes(file, bytes.substr(0, bytes.size() / 2));
}

void MakeForeignDatabase(const std::filesystem::path& file) {
  RunSql(file, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
}

// Has a table of the right name but no kind column, so looking for the name alone would not be
// enough to turn it away.
void MakeOtherPrefsTable(const std::filesystem::path& file) {
  RunSql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT);");
}

struct DamageCase {
  const char* label;
  std::function<void(const std::filesystem::path&)> make;
  const char* detail;  // a text the error must carry besides the path, or ""
};

// A save that is damaged or not ours is reported with its path and left byte for byte as it was,
// so the player (or support) can still recover it.
TEST(PrefsCorruptionTest, DamagedOrForeignFilesAreReportedAndLeftUnchanged) {
  const std::vector<DamageCase> cases = {
      {"random bytes", MakeRandomBytes, ""},
      {"truncated save", MakeTruncatedSave, ""},
      {"foreign database", MakeForeignDatabase, "without the preference table"},
      {"prefs table of another shape", MakeOtherPrefsTable, "without the preference table"},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    const std::filesystem::path file = dir.Path() / "prefs.sqlite3";
    c.make(file);
    const std::string before = ReadBytes(file);
    ASSERT_FALSE(before.empty());
    // The second attempt shows that a failed Open lets go of the file: a hold left over from the
    // first could give another reason than Damaged.
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        PlayerPrefs::Open(file);
        // ADD_FAILURE lets the function go on, unlike FAIL, so the store is closed again and the
        // remaining cases still run.
        ADD_FAILURE() << "opened a damaged file";
        PlayerPrefs::Close();
      } catch (const PrefsError& error) {
        EXPECT_EQ(error.reason(), PrefsError::Reason::Damaged);
        EXPECT_EQ(error.path(), file);
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
        // Cases with an empty detail pass here, because find("") returns 0.
        EXPECT_NE(std::string(error.what()).find(c.detail), std::string::npos) << error.what();
      }
      EXPECT_FALSE(PlayerPrefs::IsOpen());
      // Comparing inside EXPECT_TRUE keeps the raw bytes of both files out of the failure output.
      EXPECT_TRUE(ReadBytes(file) == before) << "the file was modified";
    }
  }
}

TEST(PrefsCorruptionTest, APathThatIsNotAFileIsReportedAsInaccessible) {
  TempDir dir;
  const std::filesystem::path file = dir.Path() / "prefs.sqlite3";
  // A directory sits where the file should be, so there is no content to judge and the reason has
  // to differ from Damaged.
  std::filesystem::create_directory(file);
  try {
    PlayerPrefs::Open(file);
    FAIL() << "opened a directory";
  } catch (const PrefsError& error) {
    EXPECT_EQ(error.reason(), PrefsError::Reason::Inaccessible);
    EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace engine
