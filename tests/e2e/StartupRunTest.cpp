// The game's executable started headless, as a player's first and second launch on one day.
#include "engine/services/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the game through the shell, blocks until it ends and returns its exit code, or -1 when it
// did not exit normally, such as by a signal. The data folder must already exist, because the
// shell opens run.out in it before the game starts. Each run overwrites that output.
int RunGame(const fs::path& data, const std::string& extra = "") {
  const std::string command = std::string(CURIO_BINARY_DIR "/app/curio-vault --headless --seconds 5 --data-dir ") +
                              data.string() + " " + extra + " > " + (data / "run.out").string() + " 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Parses one JSON object per line. A missing file gives an empty list, while a malformed line
// throws and so fails the test.
std::vector<nlohmann::json> Events(const fs::path& data) {
  std::vector<nlohmann::json> events;
  std::ifstream in(data / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
  return events;
}

// Opens the preferences in the test's own process, so call it only once the game has ended. The
// default of -1 tells a missing key from a stored count, and Close gives the file up for the next
// launch.
int LoginTimes(const fs::path& data) {
  engine::PlayerPrefs::Open(data / "prefs.sqlite3");
  const int times = engine::PlayerPrefs::GetInt("GA-LoginTimes", -1);
  engine::PlayerPrefs::Close();
  return times;
}

class StartupRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time in separate folders.
    data = fs::temp_directory_path() / ("curio-e2e-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
  }
  void TearDown() override { fs::remove_all(data); }
  fs::path data;
};

TEST_F(StartupRunTest, FirstLaunchReachesTheGameSceneAndCountsOneLoginADay) {
  ASSERT_EQ(RunGame(data), 0);
  std::ifstream log(data / "curio-vault.log");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Loading Blank Scene: release resources."), std::string::npos) << text;
  EXPECT_EQ(LoginTimes(data), 1);

  bool openGame = false, loginTimes = false, lastDay = false;
  for (const auto& event : Events(data)) {
    const std::string name = event.at("event");
    if (name == "OpenGame") {
      // The shipped remote defaults choose the variant that shows the balance at home.
      openGame = event["params"].value("data", "") == "OpenGame" &&
                 event["params"].value("abTest_OutEarning", "") == "OutlineEarning";
    }
    loginTimes = loginTimes || name == "LoginTimes_GameScene";
    lastDay = lastDay || name == "LastDayPlayLevel";
  }
  EXPECT_TRUE(openGame);
  EXPECT_TRUE(loginTimes);
  EXPECT_TRUE(lastDay);

  ASSERT_EQ(RunGame(data), 0);
  EXPECT_EQ(LoginTimes(data), 1) << "a second launch on the same day is the same login day";
}

TEST_F(StartupRunTest, ASecondGameOnTheSameDataFolderIsRefused) {
  // The test process plays the first game here: it must hold the preferences open until RunGame
  // returns.
  engine::PlayerPrefs::Open(data / "prefs.sqlite3");
  EXPECT_NE(RunGame(data), 0);
  engine::PlayerPrefs::Close();
  std::ifstream out(data / "run.out");
  const std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("prefs.sqlite3"), std::string::npos) << text;
}

}  // namespace
