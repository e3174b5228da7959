/*
 * Serves the tuning record to the game and converts it to and from JSON. Get fills a per-run
 * holder on first use: it loads the text, passes it to FromJson and falls back to the member
 * defaults when the load or the read fails. The layout methods change the list of boards in memory
 * only; ToJson turns the record into text but stores it nowhere.
 */
#include "game/startup/GameSetting.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/resources/FieldJson.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace game {

// The strings are the JSON member names. Renaming one makes the old name in existing content
// unknown, which fails the read and leaves the whole record at its defaults.
void GameSetting::DeclareFields(engine::Fields& f) {
  f.Add("f_UnLockTime", &GameSetting::f_UnLockTime);
  f.Add("i_GuideRotTimes", &GameSetting::i_GuideRotTimes);
  f.Add("lis_LayoutGroupData", &GameSetting::lis_LayoutGroupData);
  f.Add("i_RandomHighGradeAward", &GameSetting::i_RandomHighGradeAward);
  f.Add("i_LevelHighGradeAward", &GameSetting::i_LevelHighGradeAward);
  f.Add("i_RandomHighGradeMaxExp", &GameSetting::i_RandomHighGradeMaxExp);
  f.Add("f_SellMoreModelDiscount", &GameSetting::f_SellMoreModelDiscount);
  f.Add("i_CharacterPopupHUDForWatch", &GameSetting::i_CharacterPopupHUDForWatch);
  f.Add("i_CharacterPopupHUDForWalk", &GameSetting::i_CharacterPopupHUDForWalk);
  f.Add("v2_ExhibitionRandom", &GameSetting::v2_ExhibitionRandom);
  f.Add("i_MaxEarningsTime", &GameSetting::i_MaxEarningsTime);
  f.Add("i_MinTimeEarnings", &GameSetting::i_MinTimeEarnings);
  f.Add("i_MaxEarningsTime_Test", &GameSetting::i_MaxEarningsTime_Test);
  f.Add("i_GoldBoxLevelCount", &GameSetting::i_GoldBoxLevelCount);
  f.Add("i_BuyAwardGuideLevel", &GameSetting::i_BuyAwardGuideLevel);
  f.Add("i_RandomHappy", &GameSetting::i_RandomHappy);
  f.Add("i_RandomAnger", &GameSetting::i_RandomAnger);
  f.Add("i_RandomTime", &GameSetting::i_RandomTime);
  f.Add("i_RandomSpeed", &GameSetting::i_RandomSpeed);
  f.Add("i_RandomEarnings", &GameSetting::i_RandomEarnings);
  f.Add("i_DoubleTime", &GameSetting::i_DoubleTime);
  f.Add("i_DoubleSpeed", &GameSetting::i_DoubleSpeed);
  f.Add("i_DoubleEarnings", &GameSetting::i_DoubleEarnings);
  f.Add("lis_AwardRarityData", &GameSetting::lis_AwardRarityData);
}

namespace {

// The record is empty until Get first runs in an engine run, and shipped has meaning only after
// that.
struct Held {
  std::optional<GameSetting> record;
  bool shipped = false;
};

Held& held() {
  static engine::PerRun<Held> held;
  return held.get();
}

}  // namespace

GameSetting& GameSetting::Get() {
  Held& h = held();
  if (h.record) return *h.record;
  // Filled with defaults before the load, so both failure paths return a usable record and later
  // calls neither load nor log again.
  h.record.emplace();
  h.shipped = false;
  const std::string path(ResourcePath);
  const auto asset = engine::Resources::Load<engine::TextAsset>(path);
  if (!asset) {
    engine::Log::Error("The settings record \"{}\" is missing; playing with the defaults", path);
    return *h.record;
  }
  std::vector<std::string> problems;
  // The extension serves only to name the file in problem messages; the load above uses the path
  // without it.
  if (auto record = FromJson(asset->text(), path + ".json", problems)) {
    *h.record = std::move(*record);
    h.shipped = true;
    return *h.record;
  }
  for (const std::string& problem : problems) engine::Log::Error("{}", problem);
  engine::Log::Error("The settings record \"{}\" has problems; playing with the defaults", path);
  return *h.record;
}

bool GameSetting::IsShipped() {
  // Makes sure the load has been tried, since shipped stays false until then.
  Get();
  return held().shipped;
}

std::optional<GameSetting> GameSetting::FromJson(std::string_view text, std::string_view file,
                                                 std::vector<std::string>& problems) {
  // Reading starts from the defaults, which members absent from the text keep; a failed read
  // discards this record whole.
  GameSetting setting;
  if (!engine::FieldJson::Read(text, std::string(file), setting, problems)) return std::nullopt;
  return setting;
}

std::string GameSetting::ToJson() const { return engine::FieldJson::Write(*this); }

// The pointer leads into the vector itself, so adding or removing a layout can invalidate it.
LayoutGroupData* GameSetting::GetLayoutGroupData(std::string_view key) {
  const auto found = std::find_if(lis_LayoutGroupData.begin(), lis_LayoutGroupData.end(),
                                  [key](const LayoutGroupData& layout) { return layout.Key == key; });
  return found == lis_LayoutGroupData.end() ? nullptr : &*found;
}

void GameSetting::RemoveLayoutGroupData(std::string_view key) {
  const LayoutGroupData* layout = GetLayoutGroupData(key);
  if (layout == nullptr) return;
  // Subtracting data() turns the pointer into an index: for the third layout the difference is 2,
  // so begin() + 2 is erased.
  lis_LayoutGroupData.erase(lis_LayoutGroupData.begin() + (layout - lis_LayoutGroupData.data()));
  engine::Log::Error("成功删除布局");
}

void GameSetting::SaveLayoutGroupData(const std::string& key, int columns, int row, int startindex,
                                      engine::Vector3 size, engine::Vector2 cell,
                                      const std::vector<int>& lis_hideindex) {
  LayoutGroupData* layout = GetLayoutGroupData(key);
  if (layout == nullptr) {
    lis_LayoutGroupData.push_back(LayoutGroupData{key, 0, 0, 0, {}, {}, {}});
    layout = &lis_LayoutGroupData.back();
  }
  // New and existing layouts meet here: everything but Key is overwritten, and the hidden indexes
  // are replaced, not merged.
  layout->Columns = columns;
  layout->Row = row;
  layout->StartIndex = startindex;
  layout->CubeSize = size;
  layout->CellSize = cell;
  layout->lis_HideIndex = lis_hideindex;
  engine::Log::Error("成功保存除布局");
}

}  // namespace game
