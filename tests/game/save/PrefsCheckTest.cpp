/*
 * Checks the tool that inspects a save for values the game could not read. One test plays a little
 * through GameArchives and CurrencyController and expects no problems; the other plants bad values
 * straight into PlayerPrefs and looks for a message about each. PrefsCheck::Run returns the
 * messages as lines, which Joined turns into one searchable text.
 */
#include "game/save/PrefsCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ArchiveFixture.h"
#include "game/save/CurrencyController.h"

namespace game {
namespace {

using engine::PlayerPrefs;

class PrefsCheckTest : public testing::ArchiveFixture {};

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST_F(PrefsCheckTest, APlayedSaveHasNoProblems) {
  GameArchives::Inst();
  GameArchives::AddLevelIndex();
  GameArchives::SetActionTime("DoubleTime");
  CurrencyController::CreditBalance(10.0f);
  EXPECT_TRUE(PrefsCheck::Run().empty()) << Joined(PrefsCheck::Run());
  const auto keys = PrefsCheck::PresentKeys();
  EXPECT_NE(std::find(keys.begin(), keys.end(), "GA_Gold_0"), keys.end());
  // A new player starts at level index 1, and the single AddLevelIndex above makes it 2.
  EXPECT_EQ(PrefsCheck::Describe("GA-LevelIndex"), "int 2");
  EXPECT_EQ(PrefsCheck::Describe("GA_Gold_0"), "string \"60,0,0,0,0,0,0,0,0,0,0,0\"");
  EXPECT_EQ(PrefsCheck::Describe("nothing"), "absent");
}

// The bad values cover unreadable text, a wrong stored type, a number below its minimum and a key
// that names no row. Inst is not called, since its first-start wipe would remove them.
TEST_F(PrefsCheckTest, ReportsValuesTheGameCannotRead) {
  PlayerPrefs::SetString("GA_Gold_0", "x");
  PlayerPrefs::SetString("DoubleTime_time", "soon");
  PlayerPrefs::SetString("GA-LevelIndex", "3");
  PlayerPrefs::SetFloat("GA-PlayerExp", 2.5f);
  PlayerPrefs::SetInt("GA-Level-Award_Teacup", 0);
  PlayerPrefs::SetString("GA-LastLoginDate", "yesterday");
  PlayerPrefs::SetString("level_up_temp", "99");
  const std::string problems = Joined(PrefsCheck::Run());
  for (const char* expected : {"GA_Gold_0: gold balance \"x\" cannot be read", "DoubleTime_time: time stamp \"soon\"",
                               "GA-LevelIndex: holds string \"3\" but the game reads an int",
                               "GA-PlayerExp: holds float 2.5", "GA-Level-Award_Teacup: 0 is below 1",
                               "GA-LastLoginDate: date \"yesterday\"", "level_up_temp: names no player level \"99\""}) {
    EXPECT_NE(problems.find(expected), std::string::npos) << expected << "\n" << problems;
  }
}

}  // namespace
}  // namespace game
