// The autoplayer in the real executable: eight won levels on a fresh save.
#include "engine/services/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(AutoplayRunTest, EightLevelsWinEightTimesWithOneGoldBoxAndLeaveLevelNine) {
  const fs::path data = fs::temp_directory_path() / ("curio-autoplay-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  const std::string command = std::string(CURIO_BINARY_DIR "/app/curio-vault --headless --autoplay --levels 8 --data-dir ") +
                              data.string() + " > " + (data / "run.out").string() + " 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream out(data / "run.out");
  const std::string printed((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << printed;
  EXPECT_NE(printed.find("\nlevel 8 map "), std::string::npos) << printed;

  engine::PlayerPrefs::Open(data / "prefs.sqlite3");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("GA-LevelIndex", -1), 9);
  engine::PlayerPrefs::Close();

  int wins = 0, goldBoxes = 0;
  std::ifstream analytics(data / "analytics.jsonl");
  for (std::string line; std::getline(analytics, line);) {
    const nlohmann::json event = nlohmann::json::parse(line);
    if (event.at("event") != "WinGame") continue;
    ++wins;
    if (event["params"].value("map", "").rfind("Map_Gold_", 0) == 0) ++goldBoxes;
  }
  EXPECT_EQ(wins, 8);
  EXPECT_EQ(goldBoxes, 1);
  fs::remove_all(data);
}

}  // namespace
