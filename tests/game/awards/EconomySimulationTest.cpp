// The progression played arithmetically from the shipped tables: what a player meets, and when.
#include "game/awards/EconomySimulation.h"

#include "engine/core/Random.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace game {
namespace {

using Wins = std::vector<EconomySimulation::Win>;

class EconomySimulationTest : public ::testing::Test {
 protected:
  Wins Run(int wins, EconomySimulation::Pace pace) {
    // Restarting the random state at the same seed makes a run repeatable, and lets two runs of
    // one test differ only by their pace.
    engine::Random::InitState(7);
    return EconomySimulation::Run(wins, pace);
  }

  engine::testing::Harness harness;
};

/// The win on which a map of each lock level is first played.
std::map<int, int> FirstWinOfLockLevel(const Wins& wins) {
  std::map<int, int> first;
  for (const auto& win : wins) {
    // A gold box's name has no leading number, and std::stoi would throw on it.
    if (win.map.starts_with("Gold_")) continue;
    // std::stoi stops at the underscore, so "2_1" gives lock level 2. try_emplace leaves an
    // existing entry alone, which keeps the earliest win.
    first.try_emplace(std::stoi(win.map), win.win);
  }
  return first;
}

TEST_F(EconomySimulationTest, EveryLockLevelIsMetWithinTheFirst36Wins) {
  const std::map<int, int> first = FirstWinOfLockLevel(Run(40, EconomySimulation::Pace::Machine));
  // The latest win allowed for each lock level: meeting level 3 on win 12 passes, on win 13 it
  // fails. The run goes on to win 40, so a level met just after its bound is reported as late, not
  // as missing.
  const std::map<int, int> by = {{1, 1}, {2, 5}, {3, 12}, {4, 20}, {5, 28}, {6, 36}};
  for (const auto& [lockLevel, win] : by) {
    ASSERT_TRUE(first.count(lockLevel)) << "lock level " << lockLevel << " never played";
    EXPECT_LE(first.at(lockLevel), win) << "lock level " << lockLevel;
  }
}

TEST_F(EconomySimulationTest, TheFirstSafesAndGoldBoxesComeAsInTheGame) {
  const Wins wins = Run(200, EconomySimulation::Pace::Machine);
  EXPECT_EQ(wins[0].map, "1_1");
  EXPECT_EQ(wins[1].map, "1_2");
  EXPECT_EQ(wins[2].map, "1_3");
  EXPECT_EQ(wins[3].map, "2_1");
  // Win 1 also gives (1 - 1) % 6 == 0, hence the extra win > 1; wins 7, 13 and 19 are the first
  // gold boxes.
  for (const auto& win : wins) {
    // A gold box every six wins, from the seventh on.
    EXPECT_EQ(win.map.starts_with("Gold_"), win.win > 1 && (win.win - 1) % 6 == 0) << "win " << win.win << " " << win.map;
  }
  EXPECT_FALSE(wins[1].kept) << "the keep button comes with the third win";
  EXPECT_TRUE(wins[2].kept) << "the gifts of three wins pay for the first treasure";
}

TEST_F(EconomySimulationTest, LevelsGoldAndTheHallOnlyGrowOrAreSpentOnTreasures) {
  const Wins wins = Run(300, EconomySimulation::Pace::Machine);
  for (std::size_t i = 1; i < wins.size(); ++i) {
    const auto& before = wins[i - 1];
    const auto& after = wins[i];
    EXPECT_GE(after.playerLevel, before.playerLevel);
    EXPECT_GE(after.lockLevel, before.lockLevel);
    EXPECT_GE(after.earnings, before.earnings);
    EXPECT_GE(after.gold, 0.0);
    EXPECT_DOUBLE_EQ(after.hallPerHour, after.earnings * 3600.0);
    // A kept treasure is the one excuse for falling gold; such a win is held only to the check
    // above that gold is not negative.
    if (!after.kept) EXPECT_GE(after.gold, before.gold) << "win " << after.win << ": gold falls only for a treasure";
  }
  EXPECT_EQ(wins.back().lockLevel, 6);
  EXPECT_GT(wins.back().playerLevel, 20) << "300 wins reach the last grades";
}

TEST_F(EconomySimulationTest, AtAHumanPaceStarsVaryAndTheSameWinsTakeLonger) {
  const Wins machine = Run(200, EconomySimulation::Pace::Machine);
  const Wins human = Run(200, EconomySimulation::Pace::Human);
  std::map<int, int> stars;
  for (const auto& win : human) {
    if (!win.map.starts_with("Gold_")) ++stars[win.stars];
  }
  for (const auto& win : machine) EXPECT_EQ(win.stars, 3);
  // A star count that was never earned is created here as 0, so it fails the check instead of
  // throwing.
  EXPECT_GT(stars[3], 0);
  EXPECT_GT(stars[2], 0);
  EXPECT_GT(stars[1] + stars[0], 0);
  EXPECT_GT(human.back().seconds, 1.5 * machine.back().seconds);
}

}  // namespace
}  // namespace game
