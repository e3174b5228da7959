// The content validator as designers run it: over the shipped content, and over a copy with one
// broken field.
#include "tests/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Runs the built tool in a process of its own, so the tests see what a user sees: its exit code
// and its printed text.
curio::testing::ProgramRun Tool(const std::string& arguments) {
  return curio::testing::RunProgram(std::string(CURIO_BINARY_DIR "/app/curio-tool ") + arguments);
}

TEST(CheckToolTest, ShippedContentPasses) {
  const curio::testing::ProgramRun run = Tool("assets check");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The comma and space before the 0 keep a count such as 10 problems from matching.
  EXPECT_NE(run.output.find(", 0 problems"), std::string::npos) << run.output;
}

TEST(CheckToolTest, ABrokenFieldFailsNamingFileAndField) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test processes that run at the same time out of each other's
  // copy.
  const fs::path copy = fs::temp_directory_path() / ("curio-check-" + std::to_string(::getpid()));
  fs::remove_all(copy);
  fs::copy(CURIO_SOURCE_DIR "/assets", copy, fs::copy_options::recursive);
  // The stream is a temporary, closed and flushed at the end of this statement, so the tool finds
  // the whole file. A layer is a number, which makes the text "nine" the one broken field.
  std::ofstream(copy / "Scenes" / "Boot.scene.json") << R"({"objects": [{"name": "App", "layer": "nine"}]})";
  const curio::testing::ProgramRun run = Tool("assets check --assets " + copy.string());
  fs::remove_all(copy);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("Boot.scene.json: object 'App': field 'layer'"), std::string::npos) << run.output;
  // The line break right after the word checks the singular form as well as the count.
  EXPECT_NE(run.output.find(", 1 problem\n"), std::string::npos) << run.output;
}

TEST(CheckToolTest, SettingsAndRemoteSettingsAreCheckedWithTheGamesReader) {
  namespace fs = std::filesystem;
  const fs::path copy = fs::temp_directory_path() / ("curio-check-settings-" + std::to_string(::getpid()));
  fs::remove_all(copy);
  fs::copy(CURIO_SOURCE_DIR "/assets", copy, fs::copy_options::recursive);
  // 1099511627776 is 2 to the power of 40 and does not fit a 32-bit int; an empty list is no
  // float.
  std::ofstream(copy / "GameSetting.json") << R"({"i_GoldBoxLevelCount": 1099511627776, "f_UnLockTime": []})";
  const fs::path remote = copy / "remote.json";
  // 1e999 is larger than a double can hold, so the file is refused as a whole and no field is
  // named.
  std::ofstream(remote) << R"({"show_rewardVideoCD": 1e999})";
  const curio::testing::ProgramRun run = Tool("assets check --assets " + copy.string() + " --remote-settings " + remote.string());
  // The remote settings file lies inside the copy and goes with it. Its path is still needed
  // below, as text.
  fs::remove_all(copy);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("GameSetting.json: field 'i_GoldBoxLevelCount': expects int, not 1099511627776 (out of range)"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("GameSetting.json: field 'f_UnLockTime': expects float"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(remote.string() + ": not valid JSON"), std::string::npos) << run.output;
  // Two fields in the settings and one unreadable remote file make three, so the first problem
  // does not end the check.
  EXPECT_NE(run.output.find(", 3 problems"), std::string::npos) << run.output;
}

}  // namespace
