/*
 * Tests how owned copies of a treasure turn into a level and the level into earnings. The fixture
 * replaces the award table with five small rows, and the tests set copy counts in the prefs or go
 * through UnlockModel, then read levels and sums back from GameArchives. Levels are saved per
 * model and never fall, so a test that wants a fresh climb has to delete the saved level first.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ArchiveFixture.h"
#include "game/startup/AwardTemplate.h"
#include "game/startup/ConfigManager.h"

namespace game {
namespace {

using engine::PlayerPrefs;
using Value = engine::Analytics::Value;

// A treasure row: key, rank, model, earnings (table form) and the level coefficients.
std::string Row(const std::string& key, int rank, const std::string& model, const std::string& earnings, int a, int b) {
  // Fields are separated by "%^%" and rows by "%-%". In the earnings field, "10^@" stands for 10
  // and "1^K" for 1,000.
  return fmt::format("{}%^%1%^%10%^%Name%^%{}%^%{}%^%1^K%^%50^@%^%360^@%^%{}%^%10%^%0.5%^%0.1%^%{}%^%{}%^%1.2%^%1%^%",
                     key, rank, model, earnings, a, b);
}

// The archive over a treasure table of the test's own; the shipped tables come back afterwards.
class AwardEarningsTest : public testing::ArchiveFixture {
 protected:
  void SetUp() override {
    ArchiveFixture::SetUp();
    ConfigManager::Initialize();
    // Lin and Twin share the model M_Lin, so one copy count and one saved level serve both rows.
    // Odd has a rank outside the five rank sums, and Flat has no level step at all.
    AwardTemplate::SetSerializeCsv(Row("Quad", 0, "M_Quad", "5^@", 2, 3) + "%-%" + Row("Lin", 2, "M_Lin", "10^@", 0, 1) +
                                   "%-%" + Row("Odd", 7, "M_Odd", "1^K", 0, 1) + "%-%" + Row("Twin", 2, "M_Lin", "10^@", 0, 1) +
                                   "%-%" + Row("Flat", 1, "M_Flat", "3^@", 0, 0));
    PlayerPrefs::SetInt("CleanAllPrefs-2020-3-18", 1);
  }
  static const AwardTemplate& Award(const std::string& key) { return *AwardTemplate::Tem(key); }
  // Writes the saved count directly instead of going through UnlockModel, which lets a test also
  // lower it.
  static void Own(const std::string& model, int copies) { PlayerPrefs::SetInt("GA-Unlock-" + model, copies); }
};

TEST_F(AwardEarningsTest, QuadraticThresholds) {
  int last = 0;
  int next = 0;
  // With coefficients 2 and 3 the steps between levels are 3, 5, 7 and so on, giving thresholds 1,
  // 4, 9, 16, 25. Level 1 therefore spans 1 to 4, and zero copies still read as level 1.
  EXPECT_EQ(GameArchives::GetAwardLevelRange(Award("Quad"), last, next), 1);
  EXPECT_EQ(last, 1);
  EXPECT_EQ(next, 4);
  const std::vector<std::pair<int, int>> copiesToLevel = {{0, 1}, {3, 1}, {4, 2}, {8, 2}, {9, 3}, {15, 3}, {16, 4}, {24, 4}, {25, 5}};
  for (const auto& [copies, level] : copiesToLevel) {
    // Without this the saved level from the previous case would be the starting point; now 25
    // copies must climb from level 1 to 5 in a single read.
    PlayerPrefs::DeleteKey("GA-Level-M_Quad");
    Own("M_Quad", copies);
    EXPECT_EQ(GameArchives::GetAwardLevel(Award("Quad")), level) << copies;
  }
  EXPECT_EQ(GameArchives::GetAwardLevelRange(Award("Quad"), last, next), 5);
  EXPECT_EQ(last, 25);
  EXPECT_EQ(next, 36);
}

TEST_F(AwardEarningsTest, LevelRisesSeveralStepsInOneReadAndIsSaved) {
  // 20 lies between the thresholds 16 and 25, so the level is 4.
  Own("M_Quad", 20);
  EXPECT_EQ(GameArchives::GetAwardLevel("Quad"), 4);
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("GA-Level-M_Quad"), 4);
  Own("M_Quad", 1);  // the level never goes down
  EXPECT_EQ(GameArchives::GetAwardLevel("Quad"), 4);
}

TEST_F(AwardEarningsTest, LinearCoefficientsGiveOneLevelPerCopy) {
  for (int copies = 1; copies <= 5; ++copies) {
    Own("M_Lin", copies);
    EXPECT_EQ(GameArchives::GetAwardLevel(Award("Lin")), copies);
  }
}

TEST_F(AwardEarningsTest, BothCoefficientsZeroDoNotLoopForever) {
  // With both coefficients zero the threshold would never move past the copy count. The level
  // stays 1, no level is saved, and the earnings remain the base value 3.
  Own("M_Flat", 3);
  EXPECT_EQ(GameArchives::GetAwardLevel(Award("Flat")), 1);
  EXPECT_EQ(GameArchives::GetAwardLevel(Award("Flat")), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("GA-Level-M_Flat"));
  EXPECT_TRUE(harness_->LogContains("\"Flat\": level coefficients 0 and 0"));
  EXPECT_EQ(LargeNumberController::ToText(GameArchives::GetAwardRealTimeEarnings("Flat")), "3");
}

TEST_F(AwardEarningsTest, TakingCopiesRaisesTheEarnings) {
  // Initialises the archive before a copy is owned, so the sums start at zero and the later values
  // come from UnlockModel alone.
  GameArchives::Inst();
  EXPECT_EQ(LargeNumberController::ToText(GameArchives::Run().lis_Earnings), "0");
  GameArchives::UnlockModel(Award("Lin"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("GA-Shoping"), 1);
  // Both rows of model M_Lin add their earnings: 10 each at level 1.
  EXPECT_EQ(LargeNumberController::ToText(GameArchives::Run().lis_Earnings), "20");
  EXPECT_EQ(GameArchives::Run().str_EarningsC, "20");
  GameArchives::UnlockModel(Award("Lin"), 0);
  // The second copy lifts M_Lin to level 2, so both rows give 20 and the sum is 40.
  EXPECT_EQ(LargeNumberController::ToText(GameArchives::Run().lis_Earnings), "40");
  EXPECT_EQ(PlayerPrefs::GetInt("GA-Level-M_Lin"), 2);
  const auto reports = Events("unlockAward");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].Param("key"), Value(std::string("M_Lin")));
  // The second argument of UnlockModel comes back as "from"; "count" is the number owned after the
  // call.
  EXPECT_EQ(reports[1].Param("from"), Value(std::int64_t{0}));
  EXPECT_EQ(reports[1].Param("count"), Value(std::int64_t{2}));
  Reopen();
  EXPECT_EQ(GameArchives::GetModelCount("M_Lin"), 2);
}

TEST_F(AwardEarningsTest, RankSums) {
  Own("M_Quad", 4);  // level 2: 10
  Own("M_Odd", 1);   // rank 7: the total only
  // The copies are saved before the archive initialises, so the sums must be built from stored
  // data.
  GameArchives::Inst();
  // 5 x 2 from Quad plus 1,000 from Odd is 1,010. Only Quad's 10 shows up in a rank sum, that of
  // rank 0.
  EXPECT_EQ(LargeNumberController::ToText(GameArchives::Run().lis_Earnings), "1.01K");
  EXPECT_EQ(GameArchives::Run().str_EarningsA, "10");
  for (const std::string* text : {&GameArchives::Run().str_EarningsB, &GameArchives::Run().str_EarningsC, &GameArchives::Run().str_EarningsD,
                                  &GameArchives::Run().str_EarningsE}) {
    EXPECT_EQ(*text, "0");
  }
}

TEST_F(AwardEarningsTest, UnknownKeysYieldNothing) {
  // An unknown key gives level 0, unlike a known treasure without copies, which gives 1.
  EXPECT_EQ(GameArchives::GetAwardLevel("Missing"), 0);
  EXPECT_EQ(LargeNumberController::ToText(GameArchives::GetAwardRealTimeEarnings("Missing")), "0");
  EXPECT_TRUE(harness_->LogContains("\"Missing\""));
}

}  // namespace
}  // namespace game
