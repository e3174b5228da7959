/*
 * Checks how the next level's map and treasure are chosen, without an engine. LevelChoice receives
 * its save, its tables and its random source as functions, and the fixture backs these with plain
 * maps, counters and a script of numbers. A test fills prefs and treasures, calls one of the
 * choosing methods, then looks at the result, the ranges asked for in draws and the values written
 * back to prefs.
 */
#include "game/scene/LevelChoice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using game::AwardTemplate;
using game::LevelChoice;
using game::MapTemplate;
using ::testing::ElementsAre;

// Joins a table row with the player's progress on it; SetTreasures splits the two again into
// awards and progress.
struct Treasure {
  std::string model;
  int grade = 1;
  /// Current award level and the owned-copy threshold of the next one.
  int level = 0;
  int next = 0;
};

// One request to the random source, as a half-open range: {1, 4} can give 1, 2 or 3.
struct Draw {
  int min = 0;
  int maxExclusive = 0;
  bool operator==(const Draw&) const = default;
};

// A player's save in memory, a small map table, scripted treasure rows and a random source that
// answers from a script and records every range it was asked for.
class LevelChoiceTest : public ::testing::Test {
 protected:
  LevelChoiceTest() {
    for (int lock = 1; lock <= 3; ++lock) {
      for (int index = 1; index <= 3; ++index) AddMap(std::to_string(lock) + "_" + std::to_string(index));
    }
    for (int gold = 1; gold <= 4; ++gold) AddMap("Gold_" + std::to_string(gold));
  }

  void AddMap(const std::string& key) {
    auto row = std::make_shared<MapTemplate>();
    row->key = key;
    row->LevelPrefab = "Map_" + key;
    maps[key] = row;
  }

  void SetTreasures(const std::vector<Treasure>& treasures) {
    awards.clear();
    for (const Treasure& treasure : treasures) {
      auto row = std::make_shared<AwardTemplate>();
      row->key = "Award_" + treasure.model;
      row->AwardModel = treasure.model;
      row->AwardLevel = treasure.grade;
      awards.push_back(row);
      progress[treasure.model] = {treasure.level, treasure.next};
    }
  }

  void Win(const std::string& mapKey) { prefs["Achieve_" + mapKey] = 1; }

  // The functions capture the fixture, so a LevelChoice must not outlive it. They read its members
  // at call time, which lets a test change prefs, playerLevel or the script after Make and have
  // the change count.
  LevelChoice Make() {
    LevelChoice::Save save{
        .HasKey = [this](const std::string& key) { return prefs.contains(key); },
        .GetInt = [this](const std::string& key, int fallback) { return prefs.contains(key) ? prefs[key] : fallback; },
        .SetInt = [this](const std::string& key, int value) { prefs[key] = value; },
        .AwardLevel = [this](const AwardTemplate& row) { return progress[row.AwardModel].first; },
        .NextAwardCount = [this](const AwardTemplate& row) { return progress[row.AwardModel].second; },
        .PlayerLevel = [this] { return playerLevel; },
        .RandomAwardCount = [this] { return randomAwardCount; },
        .ResetRandomAwardCount = [this] { randomAwardCount = 0; },
    };
    LevelChoice::Tables tables{
        .Map = [this](const std::string& key) { return maps.contains(key) ? maps[key] : nullptr; },
        .Award =
            [this](const std::string& key) {
              for (const auto& row : awards) {
                if (row->key == key) return row;
              }
              return AwardTemplate::RowPtr();
            },
    };
    return LevelChoice(std::move(save), std::move(tables), [this](int min, int maxExclusive) {
      draws.push_back({min, maxExclusive});
      if (script.empty()) {
        // Marks the test as failed but does not stop it, so a value inside the range is still
        // returned.
        ADD_FAILURE() << "an unscripted draw in [" << min << ", " << maxExclusive << ")";
        return min;
      }
      const int value = script.front();
      script.pop_front();
      EXPECT_GE(value, min);
      EXPECT_LT(value, maxExclusive);
      return value;
    });
  }

  LevelChoice::Choice Common(LevelChoice& choice, LevelChoice::Choice previous = {}) {
    return choice.ChooseCommon(awards, highGrade, std::move(previous));
  }

  // Uses at, so a weight that was never stored throws instead of reading as 0.
  int Weight(const std::string& model) { return prefs.at("RandomWeightA_" + model); }

  std::map<std::string, int> prefs;
  std::map<std::string, MapTemplate::RowPtr> maps;
  std::vector<AwardTemplate::RowPtr> awards;
  std::map<std::string, std::pair<int, int>> progress;
  int playerLevel = 1;
  int randomAwardCount = 0;
  // The special draw needs at least 3 wins and a player level below 10, and takes rows of grade 5
  // or higher.
  LevelChoice::HighGrade highGrade{.Wins = 3, .MaxPlayerLevel = 10, .Level = 5};
  std::deque<int> script;
  std::vector<Draw> draws;
};

TEST_F(LevelChoiceTest, AnOrdinaryLevelPlaysTheFirstUnwonMapOfTheLockLevel) {
  struct Case {
    int lockLevel;
    std::vector<std::string> won;
    std::string map;
  };
  // With no saved lock level, 1 is assumed. Winning 1_1 and 1_3 leads back to the gap at 1_2, so
  // the wins are searched and not merely counted. Wins on lock level 1 do not move the start on
  // level 2.
  const std::vector<Case> cases = {
      {1, {}, "1_1"},
      {1, {"1_1"}, "1_2"},
      {1, {"1_1", "1_3"}, "1_2"},
      {2, {"1_1", "1_2"}, "2_1"},
      {3, {"3_1", "3_2"}, "3_3"},
  };
  for (const Case& c : cases) {
    prefs.clear();
    draws.clear();
    SetTreasures({{"Teacup", 1, 0, 0}});
    if (c.lockLevel != 1) prefs["UnClock-LockLevel"] = c.lockLevel;
    for (const std::string& key : c.won) Win(key);
    LevelChoice choice = Make();
    const LevelChoice::Choice chosen = Common(choice);
    ASSERT_TRUE(chosen.Map) << c.map;
    EXPECT_EQ(chosen.Map->key, c.map);
    EXPECT_TRUE(draws.empty()) << c.map << ": the first unwon map is not drawn";
    EXPECT_THAT(choice.lis_OldMap, ElementsAre(c.map));
  }
}

TEST_F(LevelChoiceTest, OnceEveryMapOfTheLockLevelIsWonAMapBelowTheFirstUnwonIndexIsDrawnAgainstTheLastThree) {
  prefs["UnClock-LockLevel"] = 2;
  for (const char* key : {"2_1", "2_2", "2_3"}) Win(key);
  SetTreasures({{"Teacup", 1, 0, 0}});
  LevelChoice choice = Make();
  choice.lis_OldMap = {"1_1", "2_2", "1_3"};
  // Index first, then lock level: 2_2 and 1_1 are among the last three maps, so they are drawn
  // again until 2_1 comes.
  script = {2, 2, 1, 1, 1, 2};
  const LevelChoice::Choice chosen = Common(choice);
  ASSERT_TRUE(chosen.Map);
  EXPECT_EQ(chosen.Map->key, "2_1");
  // Indices 1 … 3 (below the first unwon index 4), lock levels 1 … 2.
  EXPECT_THAT(draws, ElementsAre(Draw{1, 4}, Draw{1, 3}, Draw{1, 4}, Draw{1, 3}, Draw{1, 4}, Draw{1, 3}));
  // The history keeps three entries, so 1_1, the oldest, drops out when 2_1 is added.
  EXPECT_THAT(choice.lis_OldMap, ElementsAre("2_2", "1_3", "2_1"));
}

TEST_F(LevelChoiceTest, TheFallbackNeverRepeatsAnyOfTheLastThreeMaps) {
  prefs["UnClock-LockLevel"] = 3;
  for (int lock = 1; lock <= 3; ++lock) {
    for (int index = 1; index <= 3; ++index) Win(std::to_string(lock) + "_" + std::to_string(index));
  }
  SetTreasures({{"Teacup", 1, 0, 0}});
  std::mt19937 random(7);
  LevelChoice choice = Make();
  std::vector<std::string> chosen;
  for (int level = 0; level < 200; ++level) {
    // With nine maps and at most three barred, two of three pairs are accepted on average, so 64
    // pairs are ample. The leftovers are cleared after the choice, so each level starts with a
    // fresh script.
    for (int i = 0; i < 64; ++i) {
      const int a = std::uniform_int_distribution<int>(1, 3)(random);
      const int b = std::uniform_int_distribution<int>(1, 3)(random);
      script.push_back(a);
      script.push_back(b);
    }
    const LevelChoice::Choice next = Common(choice);
    script.clear();
    ASSERT_TRUE(next.Map);
    chosen.push_back(next.Map->key);
  }
  for (std::size_t i = 1; i < chosen.size(); ++i) {
    for (std::size_t back = 1; back <= std::min<std::size_t>(3, i); ++back) {
      EXPECT_NE(chosen[i], chosen[i - back]) << "level " << i;
    }
  }
  EXPECT_EQ(std::set<std::string>(chosen.begin(), chosen.end()).size(), 9u);
}

TEST_F(LevelChoiceTest, AGoldBoxPlaysOneOfTheUnlockedGoldMapsWithTheGoldTreasure) {
  struct Case {
    int goldLevel;  // 0: nothing saved
    int drawn;
    Draw range;
  };
  // The upper bound is the gold level itself and is exclusive, but never below 2. Level 4 draws
  // from maps 1 to 3, while levels 0, 1 and 2 leave just map 1. The treasure is Award_Gold_1
  // whichever map comes.
  const std::vector<Case> cases = {
      {0, 1, {1, 2}},
      {1, 1, {1, 2}},
      {2, 1, {1, 2}},
      {4, 3, {1, 4}},
      {4, 1, {1, 4}},
  };
  SetTreasures({{"Teacup", 1, 0, 0}, {"Gold_1", 0, 0, 0}});
  for (const Case& c : cases) {
    prefs.clear();
    draws.clear();
    if (c.goldLevel != 0) prefs["UnClock-GoldLevel"] = c.goldLevel;
    script = {c.drawn};
    const LevelChoice::Choice chosen = Make().ChooseGoldBox();
    ASSERT_TRUE(chosen.Map);
    EXPECT_EQ(chosen.Map->key, "Gold_" + std::to_string(c.drawn));
    EXPECT_THAT(draws, ElementsAre(c.range)) << "gold level " << c.goldLevel;
    ASSERT_TRUE(chosen.Award);
    EXPECT_EQ(chosen.Award->key, "Award_Gold_1");
  }
}

TEST_F(LevelChoiceTest, AHighGradeTreasureIsDrawnAfterEnoughWinsBelowTheLevelCapAndRestartsTheCount) {
  struct Case {
    int wins;
    int playerLevel;
    bool highGrade;
  };
  const std::vector<Case> cases = {
      {3, 1, true},
      {7, 9, true},
      {2, 1, false},
      {3, 10, false},
      {5, 12, false},
  };
  for (const Case& c : cases) {
    prefs.clear();
    draws.clear();
    // Two high-grade rows (grade 5 and above) among the rows; the weighted draw would take Teacup.
    SetTreasures({{"Teacup", 1, 0, 0}, {"Crown", 5, 0, 0}, {"Vase", 2, 0, 0}, {"Throne", 7, 0, 0}});
    randomAwardCount = c.wins;
    playerLevel = c.playerLevel;
    // Used only by the cases that reach the special draw: the candidates are Crown and Throne in
    // row order, so index 1 means Throne. In the other cases the award level defaults to 1, which
    // leaves Teacup as the sole candidate.
    script = {1};
    LevelChoice choice = Make();
    const LevelChoice::Choice chosen = Common(choice);
    ASSERT_TRUE(chosen.Award);
    if (c.highGrade) {
      EXPECT_EQ(chosen.Award->AwardModel, "Throne") << "wins " << c.wins;
      EXPECT_THAT(draws, ElementsAre(Draw{0, 2}));
      EXPECT_EQ(randomAwardCount, 0);
      EXPECT_FALSE(prefs.contains("RandomWeightA_Teacup")) << "the weighted draw does not run";
    } else {
      EXPECT_EQ(chosen.Award->AwardModel, "Teacup") << "wins " << c.wins << " level " << c.playerLevel;
      EXPECT_TRUE(draws.empty());
      EXPECT_EQ(randomAwardCount, c.wins);
    }
  }
}

TEST_F(LevelChoiceTest, TheWeightedDrawScoresTheUnlockedGradesAndLetsPassedOverTreasuresGain) {
  struct Case {
    std::string name;
    int awardGrade;  // "UnClock-AwardLevel"; 0: nothing saved
    std::vector<Treasure> treasures;
    std::map<std::string, int> weights;
    std::string drawn;
    std::map<std::string, int> weightsAfter;
  };
  // An unsaved weight starts at the treasure's grade. The expected results agree with a score of
  // weight plus level minus next: in the third case Teacup has 1 + 2 - 5 = -2 and Vase 2 + 1 - 1 =
  // 2. The drawn treasure goes back to its grade and the others gain 1. Crown lies above the
  // unlocked grade in the first two cases and must get no stored weight at all.
  const std::vector<Case> cases = {
      {"a new player draws the best of grade 1", 0,
       {{"Teacup", 1, 0, 1}, {"Candle", 1, 1, 0}, {"Crown", 2, 9, 0}},
       {},
       "Candle",
       {{"Teacup", 2}, {"Candle", 1}}},
      {"a saved weight counts and is stored one higher when passed over", 2,
       {{"Teacup", 1, 0, 0}, {"Vase", 2, 0, 0}, {"Crown", 3, 9, 0}},
       {{"Teacup", 4}},
       "Teacup",
       {{"Teacup", 1}, {"Vase", 3}}},
      {"the treasure closer to its next level scores more", 2,
       {{"Teacup", 1, 2, 5}, {"Vase", 2, 1, 1}},
       {},
       "Vase",
       {{"Teacup", 2}, {"Vase", 2}}},
      {"equal scores go to the earlier row", 1,
       {{"Teacup", 1, 0, 0}, {"Candle", 1, 0, 0}},
       {},
       "Teacup",
       {{"Teacup", 1}, {"Candle", 2}}},
  };
  for (const Case& c : cases) {
    prefs.clear();
    if (c.awardGrade != 0) prefs["UnClock-AwardLevel"] = c.awardGrade;
    for (const auto& [model, weight] : c.weights) prefs["RandomWeightA_" + model] = weight;
    SetTreasures(c.treasures);
    LevelChoice choice = Make();
    const LevelChoice::Choice chosen = Common(choice);
    ASSERT_TRUE(chosen.Award) << c.name;
    EXPECT_EQ(chosen.Award->AwardModel, c.drawn) << c.name;
    std::map<std::string, int> stored;
    for (const auto& [key, value] : prefs) {
      // 14 is the length of the prefix RandomWeightA_, so the model name is left.
      if (key.starts_with("RandomWeightA_")) stored[key.substr(14)] = value;
    }
    EXPECT_EQ(stored, c.weightsAfter) << c.name;
  }
}

TEST_F(LevelChoiceTest, OfTwoTiedTreasuresThePassedOverOneWinsTheNextDraw) {
  SetTreasures({{"Teacup", 1, 0, 0}, {"Candle", 1, 0, 0}});
  LevelChoice choice = Make();
  std::vector<std::string> drawn;
  // The weights live in prefs between the calls. Teacup wins the 1 to 1 tie and goes back to 1
  // while Candle rises to 2, then the roles swap. No map is won, so 1_1 is chosen each time
  // without a draw.
  for (int level = 0; level < 4; ++level) drawn.push_back(Common(choice).Award->AwardModel);
  EXPECT_THAT(drawn, ElementsAre("Teacup", "Candle", "Teacup", "Candle"));
}

TEST_F(LevelChoiceTest, WhenNoTreasureScoresAboveZeroThePreviousOneStays) {
  // Both thresholds outweigh the starting weight of 1, so nothing is drawn and neither weight is
  // reset. The previous row is not in the table, which makes the pointer comparison conclusive.
  SetTreasures({{"Teacup", 1, 0, 3}, {"Candle", 1, 0, 2}});
  const AwardTemplate::RowPtr previous = std::make_shared<AwardTemplate>();
  LevelChoice choice = Make();
  const LevelChoice::Choice chosen = Common(choice, {nullptr, previous});
  EXPECT_EQ(chosen.Award, previous);
  EXPECT_EQ(Weight("Teacup"), 2) << "a passed-over treasure still gains";
  EXPECT_EQ(Weight("Candle"), 2);
}

TEST_F(LevelChoiceTest, TheOverrideTakesTheNamedRowsOrAnyTreasureWhenNoneIsNamed) {
  SetTreasures({{"Teacup", 1, 0, 0}, {"Candle", 1, 0, 0}, {"Crown", 5, 0, 0}});
  const LevelChoice choice = Make();
  LevelChoice::Choice named = choice.ChooseOverride("2_3", "Award_Crown", awards);
  ASSERT_TRUE(named.Map && named.Award);
  EXPECT_EQ(named.Map->key, "2_3");
  EXPECT_EQ(named.Award->AwardModel, "Crown");
  EXPECT_TRUE(draws.empty());

  // The draw covers the whole list, {0, 3}, including Crown, whose grade 5 is not unlocked; index
  // 1 is Candle.
  script = {1};
  LevelChoice::Choice any = choice.ChooseOverride("1_2", "", awards);
  ASSERT_TRUE(any.Award);
  EXPECT_EQ(any.Award->AwardModel, "Candle");
  EXPECT_THAT(draws, ElementsAre(Draw{0, 3}));
}

}  // namespace
