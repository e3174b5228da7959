#include "game/startup/GameSetting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Harness.h"

namespace game {
namespace {

TEST(GameSettingTest, NewRecordHoldsTheDefaults) {
  const GameSetting s;
  EXPECT_EQ(s.f_UnLockTime, 2.0f);
  EXPECT_EQ(s.i_GuideRotTimes, 30);
  EXPECT_EQ(s.i_RandomHighGradeAward, 3);
  EXPECT_EQ(s.i_LevelHighGradeAward, 10);
  EXPECT_EQ(s.f_SellMoreModelDiscount, 0.5f);
  EXPECT_EQ(s.v2_ExhibitionRandom, engine::Vector2(1, 3));
  EXPECT_EQ(s.i_MaxEarningsTime, 3600);
  EXPECT_EQ(s.i_MinTimeEarnings, 60);
  EXPECT_EQ(s.i_MaxEarningsTime_Test, 360);
  EXPECT_EQ(s.i_GoldBoxLevelCount, 6);
  EXPECT_EQ(s.i_RandomEarnings, 10);
  EXPECT_EQ(s.i_DoubleEarnings, 30);
  EXPECT_TRUE(s.lis_LayoutGroupData.empty());
  EXPECT_TRUE(s.lis_AwardRarityData.empty());
}

TEST(GameSettingTest, ShippedRecordLoadsOnceWithItsValues) {
  engine::testing::Harness harness;
  GameSetting::Destroy();
  GameSetting* s = GameSetting::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(GameSetting::Instance(), s);
  EXPECT_EQ(s->f_UnLockTime, 1.5f);
  EXPECT_EQ(s->i_LevelHighGradeAward, 100);
  EXPECT_EQ(s->v2_ExhibitionRandom, engine::Vector2(10, 30));
  EXPECT_EQ(s->i_RandomEarnings, 80);
  EXPECT_EQ(s->lis_AwardRarityData.size(), 5u);
  EXPECT_EQ(s->lis_LayoutGroupData.size(), 12u);
  const LayoutGroupData* board = s->GetLayoutGroupData("Cube_3x3_C");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->StartIndex, 6);
  EXPECT_EQ(board->lis_HideIndex, std::vector<int>{2});
  EXPECT_FLOAT_EQ(board->CubeSize.x, 0.24f);
  EXPECT_EQ(s->GetLayoutGroupData("nothing"), nullptr);
}

TEST(GameSettingTest, LayoutsAreSavedInPlaceAppendedAndRemoved) {
  engine::testing::Harness harness;
  GameSetting s;
  s.SaveLayoutGroupData("A", 3, 3, 0, {1, 1, 1}, {0.3f, 0.3f}, {4});
  s.SaveLayoutGroupData("B", 4, 4, 1, {1, 1, 1}, {0.2f, 0.2f}, {});
  EXPECT_TRUE(harness.LogContains("成功保存除布局"));
  std::vector<int> hidden = {1, 2};
  s.SaveLayoutGroupData("A", 5, 4, 2, {2, 2, 2}, {0.1f, 0.1f}, hidden);
  hidden.push_back(9);  // the layout keeps its own copy
  ASSERT_EQ(s.lis_LayoutGroupData.size(), 2u);
  EXPECT_EQ(s.lis_LayoutGroupData[0].Key, "A");
  EXPECT_EQ(s.lis_LayoutGroupData[0].Columns, 5);
  EXPECT_EQ(s.lis_LayoutGroupData[0].lis_HideIndex, (std::vector<int>{1, 2}));

  const std::size_t lines = harness.logLines().size();
  s.RemoveLayoutGroupData("missing");
  EXPECT_EQ(harness.logLines().size(), lines);
  EXPECT_EQ(s.lis_LayoutGroupData.size(), 2u);
  s.RemoveLayoutGroupData("A");
  EXPECT_TRUE(harness.LogContains("成功删除布局"));
  ASSERT_EQ(s.lis_LayoutGroupData.size(), 1u);
  EXPECT_EQ(s.lis_LayoutGroupData[0].Key, "B");
}

TEST(GameSettingTest, JsonRoundTripsAndLeftOutFieldsKeepDefaults) {
  GameSetting s;
  s.i_RandomHappy = 25;
  s.SaveLayoutGroupData("A", 3, 3, 0, {0.24f, 0.24f, 0.24f}, {0.3f, 0.3f}, {4});
  s.lis_AwardRarityData.push_back({"Rarity_0", {0.1f, 0.2f, 0.3f, 1}, {1, 1, 1, 1}, {0, 0, 0, 0.8f}, {0, 0, 0, 0.6f}});
  std::vector<std::string> problems;
  const auto back = GameSetting::FromJson(s.ToJson(), "test.json", problems);
  ASSERT_TRUE(back) << (problems.empty() ? "" : problems[0]);
  EXPECT_EQ(back->ToJson(), s.ToJson());
  EXPECT_EQ(back->lis_AwardRarityData[0].color_LevelBorderColor.g, 0.2f);

  const auto partial = GameSetting::FromJson(R"({"i_GoldBoxLevelCount": 4})", "test.json", problems);
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->i_GoldBoxLevelCount, 4);
  EXPECT_EQ(partial->f_UnLockTime, 2.0f);
}

TEST(GameSettingTest, BadJsonNamesTheFileAndTheMember) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"i_GoldBoxLevel": 4})", "\"i_GoldBoxLevel\" is not a field"},
      {R"({"i_GoldBoxLevelCount": 4.5})", "\"i_GoldBoxLevelCount\" is not an integer"},
      {R"({"v2_ExhibitionRandom": [1]})", "\"v2_ExhibitionRandom\" is not an array of 2 numbers"},
      {R"({"lis_AwardRarityData": [{"color_LightA": [1, 1, 1]}]})",
       "\"lis_AwardRarityData[0].color_LightA\" is not an array of 4 numbers"},
      {R"({"lis_LayoutGroupData": [{"Key": 3}]})", "\"lis_LayoutGroupData[0].Key\" is not a text"},
      {"{", "is not valid JSON"},
  };
  for (const auto& [text, message] : cases) {
    std::vector<std::string> problems;
    EXPECT_FALSE(GameSetting::FromJson(text, "GameSetting.json", problems)) << text;
    ASSERT_EQ(problems.size(), 1u) << text;
    EXPECT_NE(problems[0].find("GameSetting.json"), std::string::npos);
    EXPECT_NE(problems[0].find(message), std::string::npos) << problems[0];
  }
}

}  // namespace
}  // namespace game
