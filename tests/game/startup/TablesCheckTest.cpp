/*
 * Runs the consistency check over the game's content and looks for the faults it reports. The
 * shipped content must pass; other tests copy it to a temporary folder, damage chosen cells with
 * Replace, point the resource root at the copy and search the joined report for the expected
 * lines. TearDown restores the root and deletes the copy. The last test runs the same check
 * through the command-line tool.
 */
#include "game/startup/TablesCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tests/ProgramRun.h"

namespace game {
namespace {

namespace fs = std::filesystem;

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Binary mode keeps the bytes as they are, line ends included. A file that cannot be opened gives
// an empty text, which the search in Replace then reports.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Changes the first match only. The text must be found, so an edit of the shipped tables that
// removes it shows up as a failure here and not as damage that was never done. The assertion
// leaves this function, not the calling test.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = ReadFile(file);
  const auto at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  // The unnamed stream closes with this statement, so another Replace on the same file reads the
  // finished text.
  std::ofstream(file, std::ios::binary) << text;
}

class TablesCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetConsole(false); }
  void TearDown() override {
    // Root and console setting are static, so both are put back for later tests. The root moves
    // off the copy before the copy is deleted.
    engine::Resources::SetRoot(engine::Resources::DefaultRoot());
    engine::Log::SetConsole(true);
    if (!copy_.empty()) fs::remove_all(copy_);
  }
  // A copy of the shipped content that the test may break.
  fs::path CopyOfContent() {
    copy_ = fs::temp_directory_path() / ("curio-tables-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, since fs::copy fails on a
    // file that already exists.
    fs::remove_all(copy_);
    fs::create_directories(copy_);
    const fs::path shipped = engine::Resources::DefaultRoot();
    fs::copy(shipped / "Tables", copy_ / "Tables");
    fs::copy(shipped / "GameSetting.json", copy_ / "GameSetting.json");
    return copy_;
  }
  // Stays empty in tests that make no copy, and TearDown then deletes nothing.
  fs::path copy_;
};

TEST_F(TablesCheckTest, ShippedContentHasNoProblems) {
  const TablesCheck::Report report = TablesCheck::Run();
  EXPECT_TRUE(report.problems.empty()) << Joined(report.problems);
  // Guards against passing for the wrong reason: a check that read no tables would find no
  // problems either.
  EXPECT_GT(report.rows, 400);
}

TEST_F(TablesCheckTest, FindsBrokenContent) {
  const fs::path root = CopyOfContent();
  // Grade-1 teacup: coefficients 1 and 0 become 0 and 0.
  Replace(root / "Tables/AwardTemplate.txt", "%^%0.1%^%1%^%0%^%1.2%^%", "%^%0.1%^%0%^%0%^%1.2%^%");
  Replace(root / "Tables/AwardTemplate.txt", "%^%1^K%^%50^@%^%", "%^%1^Q%^%50^@%^%");
  // One renamed key causes two reports: @1017 is now absent from the Chinese table, and @9017 has
  // no counterpart in the other string table.
  Replace(root / "Tables/StringTemplate_Chinese.txt", "%-%@1017%^%", "%-%@9017%^%");
  Replace(root / "Tables/MapTemplate.txt", "%^%CloseDoor01%^%", "%^%CloseDoor09%^%");
  Replace(root / "Tables/ExpTemplate.txt", "%^%1,2,2,2,", "%^%1,x,2,2,");
  Replace(root / "Tables/SoundTemplate.txt", "%^%0.6%^%False%^%", "%^%0.6%^%Nope%^%");
  Replace(root / "GameSetting.json", "\"i_GuideRotTimes\"", "\"i_GuideRotTime\"");
  engine::Resources::SetRoot(root);

  const TablesCheck::Report report = TablesCheck::Run();
  const std::string all = Joined(report.problems);
  // Each piece is searched for in the joined text, so neither the order of the reports nor
  // additional ones matter.
  for (const char* expected : {"Award_Teacup\" level coefficients 0 and 0",
                               "SellPrice \"1^Q\" is not a large number",
                               "StringTemplate_Chinese.txt: text \"@1017\" that the game reads is missing",
                               "Tables/StringTemplate.txt: text \"@9017\" is missing",
                               "sound \"CloseDoor09\" is not in",
                               "unlock value \"x\" is not a level",
                               "\"Nope\" does not convert",
                               "GameSetting.json: field 'i_GuideRotTime': no field of this name"}) {
    EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
  }
}

TEST_F(TablesCheckTest, BadCellsNameTheFileTheRowAndTheColumn) {
  const fs::path root = CopyOfContent();
  // 7000000000 has the form of a whole number but exceeds the int range.
  Replace(root / "Tables/ExpTemplate.txt", "%-%2%^%2%^%30%^%70%^%", "%-%2%^%2%^%30%^%7000000000%^%");
  // Ends the row after PasswordA, leaving three of its six columns.
  Replace(root / "Tables/PasswordTemplate.txt", "%-%1_2%^%1%^%Hint_1_2%^%7%^%0%^%0%^%0%^%", "%-%1_2%^%1%^%Hint_1_2%^%7");
  engine::Resources::SetRoot(root);

  const std::string all = Joined(TablesCheck::Run().problems);
  EXPECT_NE(all.find("Tables/ExpTemplate.txt: row \"2\" column MaxExp \"7000000000\" does not convert to a whole number"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("Tables/PasswordTemplate.txt: row \"1_2\" has 3 of 6 columns; PasswordB, PasswordC, PasswordD missing"),
            std::string::npos)
      << all;
}

TEST_F(TablesCheckTest, ToolChecksTheShippedContent) {
  const std::string tool = CURIO_BINARY_DIR "/app/curio-tool";
  if (!fs::exists(tool)) GTEST_SKIP() << "curio-tool is not built";
  const curio::testing::ProgramRun run = curio::testing::RunProgram(tool + " tables check");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The comma and space matter: "10 problems" contains "0 problems" but not ", 0 problems".
  EXPECT_NE(run.output.find(", 0 problems"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace game
