/*
 * Checks the game's settings record: its built-in defaults, the shipped JSON read by
 * GameSetting::Get, the editing of its layouts and the faults FromJson reports. Get loads the
 * record once per run and returns the same object until the harness restarts. A file that is
 * absent or has a bad field gives a record of defaults, and IsShipped tells which of the two is in
 * use. Tests that move the resource root do so before their first Get and put the default roots
 * back afterwards.
 */
#include "game/startup/GameSetting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"

namespace game {
namespace {

// The process id in the name keeps test processes running side by side apart. A folder that
// already exists is not an error for create_directories.
std::filesystem::path EmptyFolder() {
  const auto folder = std::filesystem::temp_directory_path() / ("curio-no-setting-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

TEST(GameSettingTest, NewRecordHoldsTheDefaults) {
  // Constructing a record reads no file, so these are the values a field keeps when the JSON
  // leaves it out or cannot be used.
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
  GameSetting* s = &GameSetting::Get();
  ASSERT_TRUE(GameSetting::IsShipped());
  // The same address means that the second call did not load the record again.
  EXPECT_EQ(&GameSetting::Get(), s);
  // Several shipped values differ from the defaults, such as 1.5 against 2 here and 100 against 10
  // below. A silent fall back to the defaults would therefore be noticed.
  EXPECT_EQ(s->f_UnLockTime, 1.5f);
  EXPECT_EQ(s->i_LevelHighGradeAward, 100);
  EXPECT_EQ(s->v2_ExhibitionRandom, engine::Vector2(10, 30));
  EXPECT_EQ(s->i_RandomEarnings, 92);
  EXPECT_EQ(s->lis_AwardRarityData.size(), 5u);
  EXPECT_EQ(s->lis_LayoutGroupData.size(), 12u);
  const LayoutGroupData* board = s->GetLayoutGroupData("Cube_3x3_C");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->StartIndex, 6);
  EXPECT_EQ(board->lis_HideIndex, std::vector<int>{2});
  EXPECT_FLOAT_EQ(board->CubeSize.x, 0.24f);
  // An unknown key gives null, so callers have to test the result before using it.
  EXPECT_EQ(s->GetLayoutGroupData("nothing"), nullptr);
}

TEST(GameSettingTest, AChangedRecordLastsForItsRunAndTheNextRunReadsTheShippedOne) {
  engine::testing::Harness harness;
  // Copies are taken, not references, because the record itself is changed below and the numbers
  // from before are needed after the restart.
  const int shipped = GameSetting::Get().i_GoldBoxLevelCount;
  const std::size_t layouts = GameSetting::Get().lis_LayoutGroupData.size();
  GameSetting::Get().i_GoldBoxLevelCount = shipped + 5;
  GameSetting::Get().lis_LayoutGroupData.clear();
  harness.StepFrames(2);
  EXPECT_EQ(GameSetting::Get().i_GoldBoxLevelCount, shipped + 5) << "the same record all run long";

  // A new run drops the record with its changes, and the next Get reads the file again.
  harness.Restart();
  EXPECT_EQ(GameSetting::Get().i_GoldBoxLevelCount, shipped);
  EXPECT_EQ(GameSetting::Get().lis_LayoutGroupData.size(), layouts);
  EXPECT_TRUE(GameSetting::IsShipped());
}

TEST(GameSettingTest, LayoutsAreSavedInPlaceAppendedAndRemoved) {
  engine::testing::Harness harness;
  GameSetting s;
  s.SaveLayoutGroupData("A", 3, 3, 0, {1, 1, 1}, {0.3f, 0.3f}, {4});
  s.SaveLayoutGroupData("B", 4, 4, 1, {1, 1, 1}, {0.2f, 0.2f}, {});
  EXPECT_TRUE(harness.LogContains("成功保存除布局"));
  std::vector<int> hidden = {1, 2};
  // The key "A" exists already, so its entry is overwritten where it stands: the size remains 2,
  // index 0 is still "A", and its columns go from 3 to 5.
  s.SaveLayoutGroupData("A", 5, 4, 2, {2, 2, 2}, {0.1f, 0.1f}, hidden);
  hidden.push_back(9);  // the layout keeps its own copy
  ASSERT_EQ(s.lis_LayoutGroupData.size(), 2u);
  EXPECT_EQ(s.lis_LayoutGroupData[0].Key, "A");
  EXPECT_EQ(s.lis_LayoutGroupData[0].Columns, 5);
  EXPECT_EQ(s.lis_LayoutGroupData[0].lis_HideIndex, (std::vector<int>{1, 2}));

  // Removing an unknown key must neither change the list nor log anything, so the log is measured
  // before the call.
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
  // Comparing the two JSON texts covers whatever ToJson writes without naming each field.
  EXPECT_EQ(back->ToJson(), s.ToJson());
  EXPECT_EQ(back->lis_AwardRarityData[0].color_LevelBorderColor.g, 0.2f);

  // The text names a single field. The others are not reported as faults and keep their defaults,
  // such as 2 for f_UnLockTime.
  const auto partial = GameSetting::FromJson(R"({"i_GoldBoxLevelCount": 4})", "test.json", problems);
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->i_GoldBoxLevelCount, 4);
  EXPECT_EQ(partial->f_UnLockTime, 2.0f);
}

TEST(GameSettingTest, BadJsonNamesTheFileAndTheMember) {
  // Each text has one fault, paired with a piece of its report. The numbers probe the limits:
  // 1099511627776 is 2 to the 40th and 4294967296 is 2 to the 32nd, both of which would become 0
  // if cut to 32 bits. 1e39 is a valid double but too large for a float, so the field is blamed;
  // 1e999 is too large even for a double, so the whole text is refused.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"i_GoldBoxLevel": 4})", "field 'i_GoldBoxLevel': no field of this name"},
      {R"({"i_GoldBoxLevelCount": 4.5})", "field 'i_GoldBoxLevelCount': expects int, not 4.5"},
      {R"({"v2_ExhibitionRandom": [1]})", "field 'v2_ExhibitionRandom': expects Vector2, not [1]"},
      {R"({"lis_AwardRarityData": [{"color_LightA": [1, 1]}]})",
       "field 'lis_AwardRarityData[0].color_LightA': expects colour, not [1,1]"},
      {R"({"lis_LayoutGroupData": [{"Key": 3}]})", "field 'lis_LayoutGroupData[0].Key': expects string, not 3"},
      {"{", "not valid JSON"},
      {R"({"i_GoldBoxLevelCount": 1099511627776})", "field 'i_GoldBoxLevelCount': expects int, not 1099511627776 (out of range)"},
      {R"({"i_MaxEarningsTime": -2147483649})", "field 'i_MaxEarningsTime': expects int"},
      {R"({"f_UnLockTime": 1e39})", "field 'f_UnLockTime': expects float"},
      {R"({"f_UnLockTime": 1e999})", "not valid JSON"},
      {R"({"lis_AwardRarityData": {}})", "field 'lis_AwardRarityData': expects list of record"},
      {R"({"lis_LayoutGroupData": [{"lis_HideIndex": [1, 4294967296]}]})", "field 'lis_LayoutGroupData[0].lis_HideIndex[1]'"},
      {"[]", "the file must hold one JSON object"},
  };
  for (const auto& [text, message] : cases) {
    std::vector<std::string> problems;
    // A fault gives no record at all, not a partly filled one.
    EXPECT_FALSE(GameSetting::FromJson(text, "GameSetting.json", problems)) << text;
    ASSERT_EQ(problems.size(), 1u) << text;
    EXPECT_NE(problems[0].find("GameSetting.json"), std::string::npos);
    EXPECT_NE(problems[0].find(message), std::string::npos) << problems[0];
  }
}

TEST(GameSettingTest, ABrokenShippedRecordGivesTheDefaultsAndIsReportedOnce) {
  namespace fs = std::filesystem;
  engine::testing::Harness harness;
  const fs::path folder = fs::temp_directory_path() / ("curio-setting-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // The first field is good and the other two are bad. The good value 2 must not reach the record,
  // and both bad fields must be reported, so reading goes on after the first fault.
  const std::string text = R"({"i_GoldBoxLevelCount": 2, "f_UnLockTime": [], "i_DoubleTime": 99999999999})";
  // The unnamed stream is closed at the end of this statement, so the text is on disk before Get
  // reads it.
  std::ofstream(folder / "GameSetting.json") << text;
  // Must come before the first Get of the run, since the record is not loaded a second time.
  engine::Resources::SetRoot(folder);

  const GameSetting& record = GameSetting::Get();
  EXPECT_FALSE(GameSetting::IsShipped());
  EXPECT_EQ(record.i_GoldBoxLevelCount, GameSetting{}.i_GoldBoxLevelCount) << "no half-read record";
  EXPECT_EQ(record.f_UnLockTime, 2.0f);
  EXPECT_TRUE(harness.LogContains("GameSetting.json: field 'f_UnLockTime': expects float"));
  EXPECT_TRUE(harness.LogContains("GameSetting.json: field 'i_DoubleTime': expects int"));
  // The defaults are kept like a loaded record: a second Get returns the same object and neither
  // reads nor reports the file again.
  const std::size_t lines = harness.logLines().size();
  EXPECT_EQ(&GameSetting::Get(), &record);
  EXPECT_EQ(harness.logLines().size(), lines) << "reported once";
  std::ifstream in(folder / "GameSetting.json");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text) << "the file is left as it was";

  // The root is static and would outlast this test, leaving later ones pointed at a deleted
  // folder.
  engine::Resources::UseDefaultRoots();
  fs::remove_all(folder);
}

TEST(GameSettingTest, AMissingShippedRecordGivesTheDefaults) {
  engine::testing::Harness harness;
  // The folder holds no settings file. As above, the root has to change before the first Get.
  engine::Resources::SetRoot(EmptyFolder());
  EXPECT_EQ(GameSetting::Get().i_GuideRotTimes, 30);
  EXPECT_FALSE(GameSetting::IsShipped());
  EXPECT_TRUE(harness.LogContains("\"GameSetting\" is missing"));
  engine::Resources::UseDefaultRoots();
}

}  // namespace
}  // namespace game
