#include "game/startup/GameSetting.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace game {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

template <class S, class T>
concept Record = std::is_same_v<std::remove_const_t<S>, T>;

// Each record's fields, in declaration order, as (name, member) pairs for the reader and writer.
template <Record<GameSetting> S, class Visit>
void Fields(S& s, Visit&& v) {
  v("f_UnLockTime", s.f_UnLockTime);
  v("i_GuideRotTimes", s.i_GuideRotTimes);
  v("lis_LayoutGroupData", s.lis_LayoutGroupData);
  v("i_RandomHighGradeAward", s.i_RandomHighGradeAward);
  v("i_LevelHighGradeAward", s.i_LevelHighGradeAward);
  v("i_RandomHighGradeMaxExp", s.i_RandomHighGradeMaxExp);
  v("f_SellMoreModelDiscount", s.f_SellMoreModelDiscount);
  v("i_CharacterPopupHUDForWatch", s.i_CharacterPopupHUDForWatch);
  v("i_CharacterPopupHUDForWalk", s.i_CharacterPopupHUDForWalk);
  v("v2_ExhibitionRandom", s.v2_ExhibitionRandom);
  v("i_MaxEarningsTime", s.i_MaxEarningsTime);
  v("i_MinTimeEarnings", s.i_MinTimeEarnings);
  v("i_MaxEarningsTime_Test", s.i_MaxEarningsTime_Test);
  v("i_GoldBoxLevelCount", s.i_GoldBoxLevelCount);
  v("i_BuyAwardGuideLevel", s.i_BuyAwardGuideLevel);
  v("i_RandomHappy", s.i_RandomHappy);
  v("i_RandomAnger", s.i_RandomAnger);
  v("i_RandomTime", s.i_RandomTime);
  v("i_RandomSpeed", s.i_RandomSpeed);
  v("i_RandomEarnings", s.i_RandomEarnings);
  v("i_DoubleTime", s.i_DoubleTime);
  v("i_DoubleSpeed", s.i_DoubleSpeed);
  v("i_DoubleEarnings", s.i_DoubleEarnings);
  v("lis_AwardRarityData", s.lis_AwardRarityData);
}

template <Record<LayoutGroupData> S, class Visit>
void Fields(S& s, Visit&& v) {
  v("Key", s.Key);
  v("Columns", s.Columns);
  v("Row", s.Row);
  v("StartIndex", s.StartIndex);
  v("CubeSize", s.CubeSize);
  v("CellSize", s.CellSize);
  v("lis_HideIndex", s.lis_HideIndex);
}

template <Record<AwardRarityData> S, class Visit>
void Fields(S& s, Visit&& v) {
  v("str_LevelName", s.str_LevelName);
  v("color_LevelBorderColor", s.color_LevelBorderColor);
  v("color_LevelBgColor", s.color_LevelBgColor);
  v("color_LightA", s.color_LightA);
  v("color_LightB", s.color_LightB);
}

class Reader {
 public:
  Reader(std::string_view file, std::vector<std::string>& problems) : file_(file), problems_(problems) {}

  template <class T>
  void ReadRecord(const Json& j, const std::string& where, T& record) {
    if (!j.is_object()) return Problem(where, "is not an object");
    std::set<std::string, std::less<>> known;
    Fields(record, [&](const char* name, auto& field) {
      known.insert(name);
      const auto found = j.find(name);
      if (found != j.end()) Read(*found, Join(where, name), field);
    });
    for (const auto& member : j.items()) {
      if (!known.contains(member.key())) Problem(Join(where, member.key()), "is not a field of the settings record");
    }
  }

 private:
  static std::string Join(const std::string& where, std::string_view name) {
    return where.empty() ? std::string(name) : where + "." + std::string(name);
  }

  void Problem(const std::string& where, std::string_view what) {
    problems_.push_back(fmt::format("{}: \"{}\" {}", file_, where, what));
  }

  void Read(const Json& j, const std::string& where, float& out) {
    if (!j.is_number()) return Problem(where, "is not a number");
    out = j.get<float>();
  }

  void Read(const Json& j, const std::string& where, int& out) {
    if (!j.is_number_integer()) return Problem(where, "is not an integer");
    const auto value = j.get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
      return Problem(where, "is out of range");
    }
    out = static_cast<int>(value);
  }

  void Read(const Json& j, const std::string& where, std::string& out) {
    if (!j.is_string()) return Problem(where, "is not a text");
    out = j.get<std::string>();
  }

  // Reads an array of exactly count numbers into out.
  bool Floats(const Json& j, const std::string& where, std::size_t count, float* out) {
    if (!j.is_array() || j.size() != count || !std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); })) {
      Problem(where, fmt::format("is not an array of {} numbers", count));
      return false;
    }
    for (std::size_t i = 0; i < count; ++i) out[i] = j[i].get<float>();
    return true;
  }

  void Read(const Json& j, const std::string& where, engine::Vector2& out) {
    float v[2];
    if (Floats(j, where, 2, v)) out = {v[0], v[1]};
  }

  void Read(const Json& j, const std::string& where, engine::Vector3& out) {
    float v[3];
    if (Floats(j, where, 3, v)) out = {v[0], v[1], v[2]};
  }

  void Read(const Json& j, const std::string& where, engine::Color& out) {
    float v[4];
    if (Floats(j, where, 4, v)) out = {v[0], v[1], v[2], v[3]};
  }

  void Read(const Json& j, const std::string& where, std::vector<int>& out) {
    if (!j.is_array()) return Problem(where, "is not an array");
    out.assign(j.size(), 0);
    for (std::size_t i = 0; i < j.size(); ++i) Read(j[i], fmt::format("{}[{}]", where, i), out[i]);
  }

  template <class T>
  void Read(const Json& j, const std::string& where, std::vector<T>& out) {
    if (!j.is_array()) return Problem(where, "is not an array");
    out.assign(j.size(), T{});
    for (std::size_t i = 0; i < j.size(); ++i) ReadRecord(j[i], fmt::format("{}[{}]", where, i), out[i]);
  }

  std::string_view file_;
  std::vector<std::string>& problems_;
};

// A float written as its shortest text, so 0.24 stays 0.24 rather than its double expansion.
double Shortest(float value) {
  const std::string text = fmt::format("{}", value);
  double shortest = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), shortest);
  return shortest;
}

OrderedJson Write(float value) { return Shortest(value); }
OrderedJson Write(int value) { return value; }
OrderedJson Write(const std::string& value) { return value; }
OrderedJson Write(const engine::Vector2& v) { return OrderedJson::array({Shortest(v.x), Shortest(v.y)}); }
OrderedJson Write(const engine::Vector3& v) { return OrderedJson::array({Shortest(v.x), Shortest(v.y), Shortest(v.z)}); }
OrderedJson Write(const engine::Color& c) {
  return OrderedJson::array({Shortest(c.r), Shortest(c.g), Shortest(c.b), Shortest(c.a)});
}
OrderedJson Write(const std::vector<int>& values) { return values; }

template <class T>
OrderedJson WriteRecord(const T& record);

template <class T>
OrderedJson Write(const std::vector<T>& records) {
  OrderedJson array = OrderedJson::array();
  for (const T& record : records) array.push_back(WriteRecord(record));
  return array;
}

template <class T>
OrderedJson WriteRecord(const T& record) {
  OrderedJson object = OrderedJson::object();
  Fields(record, [&](const char* name, const auto& field) { object[name] = Write(field); });
  return object;
}

}  // namespace

std::unique_ptr<GameSetting>& GameSetting::held() {
  static std::unique_ptr<GameSetting> record;
  return record;
}

GameSetting* GameSetting::Instance() {
  if (held()) return held().get();
  const std::string path(ResourcePath);
  const auto asset = engine::Resources::Load<engine::TextAsset>(path);
  if (!asset) {
    engine::Log::Error("The settings record \"{}\" is missing", path);
    return nullptr;
  }
  std::vector<std::string> problems;
  auto record = FromJson(asset->text(), path + ".json", problems);
  for (const std::string& problem : problems) engine::Log::Error("{}", problem);
  if (!record) return nullptr;
  held() = std::make_unique<GameSetting>(std::move(*record));
  return held().get();
}

void GameSetting::Destroy() { held().reset(); }

std::optional<GameSetting> GameSetting::FromJson(std::string_view text, std::string_view file,
                                                 std::vector<std::string>& problems) {
  const Json j = Json::parse(text, nullptr, false);
  const std::size_t before = problems.size();
  if (j.is_discarded()) {
    problems.push_back(fmt::format("{}: is not valid JSON", file));
    return std::nullopt;
  }
  GameSetting setting;
  Reader(file, problems).ReadRecord(j, "", setting);
  if (problems.size() != before) return std::nullopt;
  return setting;
}

std::string GameSetting::ToJson() const { return WriteRecord(*this).dump(2); }

LayoutGroupData* GameSetting::GetLayoutGroupData(std::string_view key) {
  const auto found = std::find_if(lis_LayoutGroupData.begin(), lis_LayoutGroupData.end(),
                                  [key](const LayoutGroupData& layout) { return layout.Key == key; });
  return found == lis_LayoutGroupData.end() ? nullptr : &*found;
}

void GameSetting::RemoveLayoutGroupData(std::string_view key) {
  const LayoutGroupData* layout = GetLayoutGroupData(key);
  if (layout == nullptr) return;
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
  layout->Columns = columns;
  layout->Row = row;
  layout->StartIndex = startindex;
  layout->CubeSize = size;
  layout->CellSize = cell;
  layout->lis_HideIndex = lis_hideindex;
  engine::Log::Error("成功保存除布局");
}

}  // namespace game
