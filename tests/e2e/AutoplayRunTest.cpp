// The autoplayer in the real executable: eight won levels on a fresh save, twelve with visits to
// the exhibition hall, and levels played at a person's pace.
#include "engine/services/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Without visits to the hall, whose return builds the visitor queue anew.
TEST(AutoplayRunTest, EightLevelsWinEightTimesWithOneGoldBoxAndLeaveLevelNine) {
  const fs::path data = fs::temp_directory_path() / ("curio-autoplay-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  const std::string command = std::string(CURIO_BINARY_DIR "/app/curio-vault --headless --autoplay --levels 8 --hall-every 0 --data-dir ") +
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

// Every fourth win takes the autoplayer to the hall, the twelfth too, though its level-up panel
// stands between the home screen and that visit: each visit opens the hall, one collects a bubble
// there, and every treasure owned has its earnings clock by the end. Over a few seeds, played side
// by side, since each draws other treasures and so other areas to slide to.
TEST(AutoplayRunTest, TwelveLevelsWithAHallVisitEveryFourVisitThreeTimesCollectAndClockEveryOwnedTreasure) {
  const std::vector<std::string> seeds{"1", "2", "3"};
  const fs::path root = fs::temp_directory_path() / ("curio-autoplay-hall-" + std::to_string(::getpid()));
  fs::remove_all(root);
  std::string command;
  for (const std::string& seed : seeds) {
    const fs::path data = root / seed;
    fs::create_directories(data);
    command += std::string("( " CURIO_BINARY_DIR "/app/curio-vault --headless --autoplay --levels 12 --hall-every 4 --seed ") +
               seed + " --data-dir " + data.string() + " > " + (data / "run.out").string() + " 2>&1; echo $? > " +
               (data / "status").string() + " ) & ";
  }
  ASSERT_EQ(std::system((command + "wait").c_str()), 0);

  for (const std::string& seed : seeds) {
    SCOPED_TRACE("seed " + seed);
    const fs::path data = root / seed;
    std::ifstream out(data / "run.out");
    const std::string printed((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    int status = -1;
    std::ifstream(data / "status") >> status;
    ASSERT_EQ(status, 0) << printed;
    EXPECT_NE(printed.find("\nlevel 12 map "), std::string::npos) << printed;
    EXPECT_NE(printed.find("\nhall area_"), std::string::npos) << printed;
    EXPECT_NE(printed.find(" collected "), std::string::npos) << printed;

    std::set<std::string> owned;
    int collections = 0, visits = 0;
    std::ifstream analytics(data / "analytics.jsonl");
    for (std::string line; std::getline(analytics, line);) {
      const nlohmann::json event = nlohmann::json::parse(line);
      if (event.at("event") == "GroupHUDGetGold") ++collections;
      if (event.at("event") == "ExhibitionScene") ++visits;
      if (event.at("event") == "unlockAward") owned.insert(event["params"].value("key", ""));
    }
    EXPECT_GE(collections, 1);
    EXPECT_EQ(visits, 3) << "after wins 4, 8 and 12";
    ASSERT_FALSE(owned.empty()) << printed;
    engine::PlayerPrefs::Open(data / "prefs.sqlite3");
    for (const std::string& model : owned) EXPECT_TRUE(engine::PlayerPrefs::HasKey(model + "_time")) << model;
    engine::PlayerPrefs::Close();
  }
  fs::remove_all(root);
}

/// Levels the autoplayer wins in two minutes of game time at a pace.
int LevelsWonInTwoMinutesAtPace(const std::string& pace) {
  const fs::path data = fs::temp_directory_path() / ("curio-pace-" + pace + "-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  const std::string command = std::string(CURIO_BINARY_DIR "/app/curio-vault --headless --autoplay --seconds 120 --seed 5 --pace ") +
                              pace + " --data-dir " + data.string() + " > " + (data / "run.out").string() + " 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << pace;
  std::ifstream out(data / "run.out");
  int won = 0;
  for (std::string line; std::getline(out, line);) won += line.rfind("level ", 0) == 0 ? 1 : 0;
  fs::remove_all(data);
  return won;
}

TEST(AutoplayRunTest, AtAHumanPaceFewerLevelsAreWonInTheSameTimeButSomeAre) {
  const int machine = LevelsWonInTwoMinutesAtPace("machine");
  const int human = LevelsWonInTwoMinutesAtPace("human");
  // A person studies each lock for seconds before touching it; the machine takes it at once.
  EXPECT_GE(human, 1);
  EXPECT_GE(machine, human + 2) << "machine " << machine << " levels, human " << human;
}

}  // namespace
