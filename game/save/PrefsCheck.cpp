/*
 * Tests the stored preferences against the keys the game knows, a list built afresh for each walk
 * from fixed names, the treasure and map tables and the store's own daily counters. A present key
 * is first judged by the kind of value it holds, and its value is examined only when that kind is
 * right. The same walk serves the report and the setting aside, so the two agree on what counts as
 * a problem. The report changes nothing, while setting aside alters the store.
 */
#include "game/save/PrefsCheck.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <regex>

#include "engine/services/PlayerPrefs.h"
#include "game/numbers/LargeNumberController.h"
#include "game/save/CPrefs.h"
#include "game/save/CurrencyController.h"
#include "game/startup/AwardTemplate.h"
#include "game/startup/ExpTemplate.h"
#include "game/startup/MapTemplate.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// How the game reads a key: as an int with a lowest sensible value, or as a kind of text.
enum class Form { AnyInt, Count, Level, Double, Gold, Date, LevelRow };

// The form decides both which kind the key must hold and which test its value gets.
struct KnownKey {
  std::string key;
  Form form;
};

// Treasure and map keys come from the loaded tables, so a stored key whose row is gone is neither
// listed nor checked.
std::vector<KnownKey> Catalogue() {
  std::vector<KnownKey> keys;
  for (const char* key : {"CleanAllPrefs-2020-3-18", "GA-LoginTimes", "LoginTimes-GameScene", "GA-PlayerExp",
                          "GA-GoldCount", "GA-Shoping", "outline_earnings_time", "GA-ClickExhibition",
                          "ExhibitionSceneTimes", "IsBackgroundMute", "IsSoundEffectMute", "is_vibrate_on"}) {
    keys.push_back({key, Form::Count});
  }
  // This value may be negative, so it gets no lower bound.
  keys.push_back({"regNotifyResult", Form::AnyInt});
  // These values start at 1, so a stored 0 is a problem. A key that was not written yet is skipped
  // as absent.
  for (const char* key : {"GA-LastDayPlayLevel", "GA-LevelIndex", "UnClock-LockLevel", "UnClock-AwardLevel",
                          "UnClock-GoldLevel"}) {
    keys.push_back({key, Form::Level});
  }
  keys.push_back({"GA-LastLoginDate", Form::Date});
  keys.push_back({"level_up_temp", Form::LevelRow});
  keys.push_back({CurrencyController::SaveKey, Form::Gold});
  for (const char* action : {"DoubleTime", "DoubleSpeed", "DoubleEarnings", "OutLineTime"}) {
    keys.push_back({std::string(action) + "_time", Form::Double});
  }
  for (const auto& row : AwardTemplate::Lis()) {
    keys.push_back({"GA-Unlock-" + row->AwardModel, Form::Count});
    keys.push_back({"GA-Level-" + row->AwardModel, Form::Level});
    keys.push_back({"RandomWeightA_" + row->AwardModel, Form::Count});
    keys.push_back({row->AwardModel + "_time", Form::Double});
  }
  for (const auto& row : MapTemplate::Lis()) keys.push_back({"Achieve_" + row->key, Form::Count});
  // The daily counters of won levels ("GA-2024315"), one per play day.
  static const std::regex daily("GA-[0-9]{6,8}");
  // Play days stand in no table, so the store itself is searched. Unpadded dates give six to eight
  // digits: 2024-1-5 becomes 202415 and 2024-12-31 becomes 20241231.
  for (const std::string& key : PlayerPrefs::Keys()) {
    if (std::regex_match(key, daily)) keys.push_back({key, Form::Level});
  }
  return keys;
}

// Expects a key already known to hold an int. A stored 0 passes as a Count but as a Level gives "0
// is below 1"; an empty result means no problem.
std::string CheckInt(const KnownKey& known) {
  const int value = PlayerPrefs::GetInt(known.key, 0);
  if (known.form == Form::AnyInt) return "";
  const int lowest = known.form == Form::Level ? 1 : 0;
  return value < lowest ? fmt::format("{} is below {}", value, lowest) : "";
}

std::string CheckText(const KnownKey& known) {
  const std::string text = PlayerPrefs::GetString(known.key, "");
  switch (known.form) {
    case Form::Double: {
      // Parsing alone is not enough: an infinite or NaN stamp would spoil every time difference
      // computed from it.
      const auto stamp = CPrefs::TryStringToDouble(text);
      return stamp && std::isfinite(*stamp) ? "" : fmt::format("time stamp \"{}\" is not a finite decimal number", text);
    }
    case Form::Gold: {
      std::string problem;
      return CurrencyController::FromSavedText(text, &problem) ? "" : problem;
    }
    case Form::Date:
      // Month and day carry no leading zero: 2024-3-15 passes, 2024-03-15 is reported.
      return std::regex_match(text, std::regex("[0-9]{4}-[1-9][0-9]?-[1-9][0-9]?")) ? "" : fmt::format("date \"{}\" is not year-month-day", text);
    case Form::LevelRow:
      return ExpTemplate::Tem(text) ? "" : fmt::format("names no player level \"{}\"", text);
    default:
      return "";
  }
}

// A new int form must be added here too, or its keys would be expected to hold strings.
bool WantsInt(Form form) { return form == Form::AnyInt || form == Form::Count || form == Form::Level; }

}  // namespace

// Presence must be asked first, because an absent key also returns whichever default it is given
// and would end up as String.
PrefsCheck::Kind PrefsCheck::KindOf(const std::string& key) {
  if (!PlayerPrefs::HasKey(key)) return Kind::Absent;
  // A value of another kind reads as the default, so two different defaults tell the kinds apart.
  if (PlayerPrefs::GetInt(key, 0) == PlayerPrefs::GetInt(key, 1)) return Kind::Int;
  // A stored 0.5 reads as 0.5 both times, while a string gives 0 and then 1 and so falls through
  // to the last case.
  if (PlayerPrefs::GetFloat(key, 0.0f) == PlayerPrefs::GetFloat(key, 1.0f)) return Kind::Float;
  return Kind::String;
}

std::string PrefsCheck::Describe(const std::string& key) {
  switch (KindOf(key)) {
    case Kind::Int: return fmt::format("int {}", PlayerPrefs::GetInt(key, 0));
    case Kind::Float: return fmt::format("float {}", PlayerPrefs::GetFloat(key, 0.0f));
    case Kind::String: return fmt::format("string \"{}\"", PlayerPrefs::GetString(key, ""));
    case Kind::Absent: break;
  }
  return "absent";
}

std::vector<std::string> PrefsCheck::PresentKeys() {
  std::vector<std::string> present;
  for (const KnownKey& known : Catalogue()) {
    if (PlayerPrefs::HasKey(known.key)) present.push_back(known.key);
  }
  return present;
}

// The key list is complete before the first visit, so the visitor may set keys aside during the
// walk.
void PrefsCheck::ForEachProblem(const std::function<void(const std::string& key, const std::string& problem)>& visit) {
  for (const KnownKey& known : Catalogue()) {
    const Kind kind = KindOf(known.key);
    if (kind == Kind::Absent) continue;
    const Kind wanted = WantsInt(known.form) ? Kind::Int : Kind::String;
    if (kind != wanted) {
      visit(known.key, fmt::format("holds {} but the game reads {}", Describe(known.key), wanted == Kind::Int ? "an int" : "a string"));
      // The value test is skipped because a getter of the wrong kind returns its default: a level
      // stored as text would read as 0 and hide the real cause.
      continue;
    }
    const std::string problem = WantsInt(known.form) ? CheckInt(known) : CheckText(known);
    if (!problem.empty()) visit(known.key, problem);
  }
}

std::vector<std::string> PrefsCheck::Run() {
  std::vector<std::string> problems;
  for (const engine::SetAsideRow& row : PlayerPrefs::SetAsideRows()) problems.push_back(row.key + ": " + row.reason);
  ForEachProblem([&](const std::string& key, const std::string& problem) { problems.push_back(key + ": " + problem); });
  return problems;
}

void PrefsCheck::SetAsideUnreadable() {
  bool gold = false;
  // The balance key is only noted here; the currency controller reloads once after the walk, when
  // the bad value is already out of the way.
  ForEachProblem([&gold](const std::string& key, const std::string& problem) {
    PlayerPrefs::SetAside(key, problem);
    gold = gold || key == CurrencyController::SaveKey;
  });
  if (gold) CurrencyController::Reload();  // the balance takes its default
}

}  // namespace game
