#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/SystemLanguage.h"
#include "game/startup/AwardTemplate.h"
#include "game/startup/ConfigManager.h"
#include "game/startup/ExpTemplate.h"
#include "game/startup/MapTemplate.h"
#include "game/startup/MessageTemplate.h"
#include "game/startup/SoundTemplate.h"
#include "game/startup/StringTemplate.h"

namespace game {
namespace {

std::vector<std::string> Keys(const auto& rows) {
  std::vector<std::string> keys;
  for (const auto& row : rows) keys.push_back(row->key);
  return keys;
}

// Tables fed with texts of the test's own; the shipped texts are loaded again afterwards.
class DataTableTest : public ::testing::Test {
 protected:
  void SetUp() override { ConfigManager::sInitialized = true; }
  void TearDown() override {
    engine::SystemLanguage::SetOverride(std::nullopt);
    ConfigManager::onLanguageConvert = nullptr;
    ConfigManager::Reset();
  }
};

TEST_F(DataTableTest, CellsThatDoNotConvertHoldZeroAndLineBreaksBelongToTheNextKey) {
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
  SoundTemplate::SetSerializeCsv("bgm%^%Sounds/bgm%^%0.25%^%0.5%^%true%-%x%^%p%^%soon%^%1%^%yes");
  EXPECT_TRUE(SoundTemplate::Tem("bgm")->IsLoop);
  EXPECT_FLOAT_EQ(SoundTemplate::Tem("bgm")->Delay, 0.25f);
  EXPECT_FALSE(SoundTemplate::Tem("x")->IsLoop);
  EXPECT_EQ(SoundTemplate::Tem("x")->Delay, 0.0f);
}

TEST_F(DataTableTest, TemJoinsKeysWithColonsAndLisMatchesWholeKeyParts) {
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

TEST_F(DataTableTest, ShippedTablesLoadAtTheFirstLookup) {
  ConfigManager::sInitialized = false;
  const auto gold = AwardTemplate::Tem("Award_Gold_1");
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold->AwardModel, "Award_Gold_1");
  EXPECT_FALSE(AwardTemplate::Tem("Award_Nothing"));
  EXPECT_EQ(AwardTemplate::Lis().front()->key, "Award_Teacup");
  EXPECT_EQ(ExpTemplate::Lis().front()->LastExp, 0);
  EXPECT_TRUE(MessageTemplate::Tem("notify:nextday")->text);
}

TEST_F(DataTableTest, StringTableFollowsTheSystemLanguage) {
  struct Case {
    std::string language;
    std::string title;
  };
  const std::vector<Case> cases = {{"zh_CN", "珍宝金库"}, {"zh", "珍宝金库"}, {"zh_TW", "Curio Vault"},
                                   {"de_DE", "Curio Vault"}, {"en_US", "Curio Vault"}};
  for (const Case& c : cases) {
    engine::SystemLanguage::SetOverride(c.language);
    ConfigManager::Reset();
    EXPECT_EQ(StringTemplate::Tem("@1001")->text, c.title) << c.language;
  }
  engine::SystemLanguage::SetOverride("en_US");
  ConfigManager::onLanguageConvert = [](const std::string&) { return std::string("chinese"); };
  ConfigManager::Reset();
  EXPECT_EQ(StringTemplate::Tem("@1001")->text, "珍宝金库");
}

}  // namespace
}  // namespace game
