/*
 * Checks how table texts become typed rows: cutting them into cells, converting the cells, finding
 * rows by key or by leading key parts, and describing rows back. Many tests hand a text to a table
 * class with SetSerializeCsv and read it through Tem or Lis. The fixture marks the run as
 * initialised beforehand, because the first lookup of a run otherwise loads the shipped texts over
 * the test's own. Tests of that loading clear the flag again. FromRow is also called directly,
 * where conversion faults are gathered in a list while the row is still returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/SystemLanguage.h"
#include "engine/testing/Harness.h"
#include "game/startup/AwardTemplate.h"
#include "game/startup/ConfigManager.h"
#include "game/startup/ExpTemplate.h"
#include "game/startup/MapTemplate.h"
#include "game/startup/MessageTemplate.h"
#include "game/startup/PasswordTemplate.h"
#include "game/startup/SoundTemplate.h"
#include "game/startup/StringTemplate.h"
#include "game/startup/TableRow.h"
#include "game/startup/TableText.h"

namespace game {
namespace {

// A row read from text through its class's columns and described back: the names in the order of
// the cells, and the values joined again give the text.
template <class Row>
void ExpectRoundTrip(const std::string& text, const std::vector<std::string>& names) {
  std::vector<std::string> problems;
  const Row row = Row::FromRow(TableRow(text), Row::TableName, problems);
  // The message is built only when the check fails, so front() is not reached on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  std::vector<std::string> described;
  std::string joined;
  for (const auto& [name, value] : row.Describe()) {
    described.push_back(name);
    // The separator is left out while nothing has been joined yet. That holds because the key is
    // described first and is not empty in these samples; an empty first value would lose its
    // separator.
    joined += (joined.empty() ? "" : std::string(TableText::FieldSeparator)) + value;
  }
  EXPECT_EQ(described, names) << Row::TableName;
  EXPECT_EQ(joined, text) << Row::TableName;
  // Count() leaves the key out, hence the one added: ExpTemplate has five columns and six names.
  EXPECT_EQ(Row::Columns().Count() + 1, names.size()) << Row::TableName;
}

// Keeps the order of the rows it is given, so the comparisons below check order as well as
// content.
std::vector<std::string> Keys(const auto& rows) {
  std::vector<std::string> keys;
  for (const auto& row : rows) keys.push_back(row->key);
  return keys;
}

// Tables fed with texts of the test's own: each test is a run of its own in which the shipped
// texts count as loaded already.
class DataTableTest : public ::testing::Test {
 protected:
  // With the flag set, the next Tem or Lis reads the text the test has set. Left false, that
  // lookup would load the shipped texts and discard it.
  void SetUp() override { ConfigManager::Run().sInitialized = true; }
  // The override is static and would otherwise carry its language into later tests.
  void TearDown() override { engine::SystemLanguage::SetOverride(std::nullopt); }

  engine::testing::Harness harness;
};

TEST_F(DataTableTest, CellsThatDoNotConvertHoldZeroAndLineBreaksBelongToTheNextKey) {
  // Only %-% ends a row, so the line break after it becomes part of the second key, "\n2". That
  // row also has two cells more than the table has columns; they are ignored.
  ExpTemplate::SetSerializeCsv("1%^%one%^%0%^%30%^%Icon%^%1,1%-%\n2%^%2%^%30%^%x%^%%^%%^%extra%^%more");
  const auto first = ExpTemplate::Tem("1");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Level, 0);
  EXPECT_EQ(first->MaxExp, 30);
  EXPECT_EQ(first->UnclockGift, "1,1");
  EXPECT_FALSE(ExpTemplate::Tem("2"));
  const auto second = ExpTemplate::Tem("\n2");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Level, 2);
  EXPECT_EQ(second->MaxExp, 0);
  EXPECT_EQ(second->GiftIcon, "");
  EXPECT_EQ(ExpTemplate::Dic().size(), 2u);
}

TEST_F(DataTableTest, BoolAndFloatColumns) {
  // The second row has a Delay and an IsLoop that do not convert: "soon" reads as 0 and "yes" as
  // false. The first row shows that a lower-case "true" is accepted.
  SoundTemplate::SetSerializeCsv("bgm%^%Sounds/bgm%^%0.25%^%0.5%^%true%-%x%^%p%^%soon%^%1%^%yes");
  EXPECT_TRUE(SoundTemplate::Tem("bgm")->IsLoop);
  EXPECT_FLOAT_EQ(SoundTemplate::Tem("bgm")->Delay, 0.25f);
  EXPECT_FALSE(SoundTemplate::Tem("x")->IsLoop);
  EXPECT_EQ(SoundTemplate::Tem("x")->Delay, 0.0f);
}

TEST_F(DataTableTest, TemJoinsKeysWithColonsAndLisMatchesWholeKeyParts) {
  // Each row is a key and a LevelIndex. Tem(3, 1, 2) looks for "3:1:2". Lis(3) takes the key "3"
  // itself and the keys that go on with a colon, so "31" stays out although it begins with the
  // same digit.
  MapTemplate::SetSerializeCsv("3%^%1%-%31%^%2%-%3:1%^%3%-%3:a%^%4%-%4%^%5%-%3:1:2%^%6");
  EXPECT_EQ(MapTemplate::Tem(3)->LevelIndex, 1);
  EXPECT_EQ(MapTemplate::Tem(3, "a")->LevelIndex, 4);
  EXPECT_EQ(MapTemplate::Tem(3, 1, 2)->LevelIndex, 6);
  EXPECT_FALSE(MapTemplate::Tem("3:b"));
  EXPECT_EQ(Keys(MapTemplate::Lis()), (std::vector<std::string>{"3", "31", "3:1", "3:a", "4", "3:1:2"}));
  EXPECT_EQ(Keys(MapTemplate::Lis(3)), (std::vector<std::string>{"3", "3:1", "3:a", "3:1:2"}));
  EXPECT_EQ(Keys(MapTemplate::Lis(3, 1)), (std::vector<std::string>{"3:1", "3:1:2"}));
  EXPECT_TRUE(MapTemplate::Lis("9").empty());
}

TEST_F(DataTableTest, SettingTheTextAgainReparses) {
  MapTemplate::SetSerializeCsv("a%^%1");
  EXPECT_TRUE(MapTemplate::Tem("a"));
  // Tem("a") has already parsed the first text, so this shows that the parsed rows are dropped
  // along with it.
  MapTemplate::SetSerializeCsv("b%^%1");
  EXPECT_FALSE(MapTemplate::Tem("a"));
  EXPECT_TRUE(MapTemplate::Tem("b"));
}

TEST_F(DataTableTest, DuplicateKeysKeepTheFirstRow) {
  MapTemplate::SetSerializeCsv("a%^%1%-%a%^%2");
  EXPECT_EQ(MapTemplate::Tem("a")->LevelIndex, 1);
  EXPECT_EQ(MapTemplate::Lis().size(), 1u);
}

TEST_F(DataTableTest, MessagesLookTheirTextsUp) {
  StringTemplate::SetSerializeCsv("t1%^%Hello%-%t2%^%World");
  // Of the four pieces "t1", "", "missing" and "t2", the empty one is dropped and the unknown key
  // keeps its place as a null entry, which gives three. A reader of textList must therefore test
  // each entry. The row's text is its first entry, or null when there is none.
  MessageTemplate::SetSerializeCsv("m%^%t1,,missing,t2%-%empty%^%%-%lost%^%missing");
  const auto m = MessageTemplate::Tem("m");
  ASSERT_EQ(m->textList.size(), 3u);
  EXPECT_EQ(m->textList[0]->text, "Hello");
  EXPECT_FALSE(m->textList[1]);
  EXPECT_EQ(m->textList[2]->text, "World");
  EXPECT_EQ(m->text, m->textList[0]);
  EXPECT_TRUE(MessageTemplate::Tem("empty")->textList.empty());
  EXPECT_FALSE(MessageTemplate::Tem("empty")->text);
  EXPECT_FALSE(MessageTemplate::Tem("lost")->text);
}

TEST_F(DataTableTest, RowsDescribeBackTheCellsTheyWereReadFrom) {
  // The samples are written just as Describe writes values, with "True" capitalised and no
  // trailing zeros. The comparison is on text, so "0.50" or "true" would fail here although both
  // convert.
  ExpectRoundTrip<ExpTemplate>("3%^%3%^%70%^%120%^%Icon_LevelGift%^%2,3",
                               {"key", "Level", "LastExp", "MaxExp", "GiftIcon", "UnclockGift"});
  ExpectRoundTrip<MapTemplate>("1_2%^%2%^%Map_1_2%^%1%^%12.5%^%0.25%^%0.5%^%0.75%^%-60%^%CloseDoor01",
                               {"key", "LevelIndex", "LevelPrefab", "TipsType", "PassRange", "OneStar", "TowStar",
                                "ThreeStar", "MaxTime", "SoundCloseDoor"});
  ExpectRoundTrip<SoundTemplate>("bgm%^%Sounds/bgm%^%0%^%0.5%^%True", {"key", "ClipPath", "Delay", "volume", "IsLoop"});
  ExpectRoundTrip<PasswordTemplate>("P_1%^%4%^%@2001%^%1%^%-2%^%3%^%2147483647",
                                    {"key", "PasswordCount", "HintConundrum", "PasswordA", "PasswordB", "PasswordC",
                                     "PasswordD"});
  ExpectRoundTrip<StringTemplate>("@1001%^%Curio Vault", {"key", "text"});
}

TEST_F(DataTableTest, BadCellsAreReportedByTableRowAndColumnAndKeepTheirDefaults) {
  struct Case {
    std::string text;
    std::string report;
  };
  // The first two numbers lie one beyond either end of the 32-bit int range. The last row has two
  // cells after its key, so the three columns it lacks are reported together in a single line.
  const std::vector<Case> cases = {
      {"7%^%7%^%2147483648%^%30%^%Icon%^%",
       "ExpTemplate: row \"7\" column LastExp \"2147483648\" does not convert to a whole number"},
      {"8%^%-2147483649%^%0%^%30%^%Icon%^%",
       "ExpTemplate: row \"8\" column Level \"-2147483649\" does not convert to a whole number"},
      {"9%^%9%^%1.5%^%30%^%Icon%^%", "ExpTemplate: row \"9\" column LastExp \"1.5\" does not convert"},
      {"10%^%10%^%0", "ExpTemplate: row \"10\" has 2 of 5 columns; MaxExp, GiftIcon, UnclockGift missing"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    const ExpTemplate row = ExpTemplate::FromRow(TableRow(c.text), ExpTemplate::TableName, problems);
    ASSERT_EQ(problems.size(), 1u) << c.text;
    // Only the beginning is compared, which lets the third case give a shortened report.
    EXPECT_EQ(problems[0].substr(0, c.report.size()), c.report);
    EXPECT_EQ(row.LastExp, 0) << c.text;
    // A bad cell does not stop the reading: MaxExp, to its right, still gets its 30. The row "10"
    // ends before that column and keeps 0.
    EXPECT_EQ(row.MaxExp, c.text.starts_with("10") ? 0 : 30) << c.text;
  }
  std::vector<std::string> problems;
  // The second argument is the label the reports begin with, here a file path instead of the class
  // name. The two faults come in column order, and the volume between them is still read.
  const SoundTemplate sound = SoundTemplate::FromRow(TableRow("bgm%^%Sounds/bgm%^%soon%^%0.5%^%yes"), "Tables/SoundTemplate.txt", problems);
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "Tables/SoundTemplate.txt: row \"bgm\" column Delay \"soon\" does not convert to a number",
                          "Tables/SoundTemplate.txt: row \"bgm\" column IsLoop \"yes\" does not convert to True or False"}));
  EXPECT_EQ(sound.Delay, 0.0f);
  EXPECT_FLOAT_EQ(sound.volume, 0.5f);
}

TEST_F(DataTableTest, ShippedTablesLoadAtTheFirstLookup) {
  // Undoes what SetUp did, so that the next lookup loads the shipped texts.
  ConfigManager::Run().sInitialized = false;
  const auto gold = AwardTemplate::Tem("Award_Gold_1");
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold->AwardModel, "Award_Gold_1");
  EXPECT_FALSE(AwardTemplate::Tem("Award_Nothing"));
  EXPECT_EQ(AwardTemplate::Lis().front()->key, "Award_Teacup");
  EXPECT_EQ(ExpTemplate::Lis().front()->LastExp, 0);
  // A text that is not null shows that the string table was loaded too and holds the key this
  // message names.
  EXPECT_TRUE(MessageTemplate::Tem("notify:nextday")->text);
}

TEST_F(DataTableTest, ATextSetInOneRunLeavesTheNextRunWithTheShippedTables) {
  ConfigManager::Run().sInitialized = false;
  MapTemplate::SetSerializeCsv("a%^%1");
  ASSERT_FALSE(MapTemplate::Tem("a")) << "the first lookup of a run loads the shipped texts";
  // The lookup above replaced the first text and ended the loading for this run, so the same text
  // set again now stays.
  MapTemplate::SetSerializeCsv("a%^%1");
  ASSERT_TRUE(MapTemplate::Tem("a"));
  ExpTemplate::SetSerializeCsv("");
  ASSERT_TRUE(ExpTemplate::Lis().empty());

  // The new run has its own loading state. Its first lookup reads the shipped tables again, for
  // the table given a text and for the emptied one.
  harness.Restart();
  EXPECT_FALSE(MapTemplate::Tem("a"));
  EXPECT_TRUE(MapTemplate::Tem("1_1"));
  EXPECT_FALSE(ExpTemplate::Lis().empty());
}

TEST_F(DataTableTest, StringTableFollowsTheSystemLanguage) {
  struct Case {
    std::string language;
    std::string title;
  };
  // "zh" and "zh_CN" select the Chinese table while "zh_TW" gets the English one, so a test for
  // the "zh" prefix alone would choose wrongly.
  const std::vector<Case> cases = {{"zh_CN", "珍宝金库"}, {"zh", "珍宝金库"}, {"zh_TW", "Curio Vault"},
                                   {"de_DE", "Curio Vault"}, {"en_US", "Curio Vault"}};
  for (const Case& c : cases) {
    engine::SystemLanguage::SetOverride(c.language);
    // The language changes within one run, so the tables are loaded again for it.
    ConfigManager::Reset();
    EXPECT_EQ(StringTemplate::Tem("@1001")->text, c.title) << c.language;
  }
  engine::SystemLanguage::SetOverride("en_US");
  // The hook has the last word on the language: the system says en_US, yet the Chinese table is
  // loaded. It is set before Reset because the lookup that follows does the loading, and Reset
  // leaves it in place.
  ConfigManager::Run().onLanguageConvert = [](const std::string&) { return std::string("chinese"); };
  ConfigManager::Reset();
  EXPECT_EQ(StringTemplate::Tem("@1001")->text, "珍宝金库");
}

}  // namespace
}  // namespace game
