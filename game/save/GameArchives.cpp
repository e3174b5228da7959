/*
 * Keeps the player's progress: levels, experience, unlocks, treasure copies, timed actions and the
 * earnings that follow from them. The first Inst() of a run sets up the working state, puts
 * unreadable preferences aside, handles the daily login and loads the saved values, in that order.
 * The preference store holds the lasting values, while the state from Run() holds working copies
 * and derived sums. Methods that change a saved value write it to the store and refresh what
 * depends on it, and several report the change to analytics.
 */
#include "game/save/GameArchives.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/RemoteSettings.h"
#include "game/save/CPrefs.h"
#include "game/save/PrefsCheck.h"
#include "game/save/SKTools.h"
#include "game/startup/TableText.h"

namespace game {
namespace {

using engine::PlayerPrefs;

constexpr const char* kWipeMarker = "CleanAllPrefs-2020-3-18";
constexpr const char* kLevelIndex = "GA-LevelIndex";
constexpr const char* kPlayerExp = "GA-PlayerExp";
constexpr const char* kGoldCount = "GA-GoldCount";
constexpr const char* kLevelUpTemp = "level_up_temp";
constexpr const char* kShopping = "GA-Shoping";
constexpr int kMaxRoundingDigits = 15;

std::string TimeKey(const std::string& action) { return action + "_time"; }

// A count that stops at the largest int instead of wrapping.
int PlusOne(int value) { return value == INT_MAX ? value : value + 1; }

// A saved time stamp; one that is not a finite number reads as never stamped.
double Stamp(const std::string& action) {
  const double stamp = CPrefs::GetDouble(TimeKey(action));
  return std::isfinite(stamp) ? stamp : 0.0;
}
std::string CopiesKey(const std::string& model) { return "GA-Unlock-" + model; }
std::string LevelKey(const std::string& model) { return "GA-Level-" + model; }

// Rounds to digits decimals with halves to even (the current rounding mode's default).
double RoundHalfEven(double value, int digits) {
  const double scale = std::pow(10.0, std::clamp(digits, 0, kMaxRoundingDigits));
  // A value of 2.5 at 0 digits gives 2 and 3.5 gives 4; 0.125 at 2 digits is scaled to 12.5 and
  // gives 0.12.
  return std::nearbyint(value * scale) / scale;
}

std::vector<std::string> SplitList(const std::string& list) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (true) {
    const auto cut = list.find(',', start);
    // With no further comma, cut is npos and the oversized length is cut down by substr to the
    // rest of the text. Empty items are kept, so an empty list gives one empty item.
    items.push_back(list.substr(start, cut - start));
    if (cut == std::string::npos) return items;
    start = cut + 1;
  }
}

// The level loop ends only while the copy threshold grows with the level.
bool ThresholdsGrow(const AwardTemplate& row) {
  return row.LevelCoefficientA >= 0 && row.LevelCoefficientB >= 0 &&
         (row.LevelCoefficientA > 0 || row.LevelCoefficientB > 0);
}

// Once a run for each row.
void ReportFrozenLevel(const AwardTemplate& row) {
  static engine::PerRun<std::set<std::string>> reported;
  if (!reported->insert(row.key).second) return;
  engine::Log::Error("AwardTemplate row \"{}\": level coefficients {} and {} do not make the copy threshold grow; "
                     "its award level stays where it is",
                     row.key, row.LevelCoefficientA, row.LevelCoefficientB);
}

// Ranks 0 to 4 select the sums A to E. Any other rank gets a shared empty number, which the caller
// must recognise by empty() and leave unchanged.
LargeNumber& RankSum(int rank) {
  GameArchives::State& s = GameArchives::Run();
  static LargeNumber none;
  LargeNumber* sums[] = {&s.lis_EarningsA, &s.lis_EarningsB, &s.lis_EarningsC, &s.lis_EarningsD, &s.lis_EarningsE};
  return rank >= 0 && rank < 5 ? *sums[rank] : none;
}

}  // namespace

GameArchives::State& GameArchives::Run() {
  static engine::PerRun<State> state;
  return state.get();
}

void GameArchives::SetUpClass() {
  State& s = Run();
  if (s.classSetUp) return;
  s.classSetUp = true;
  for (LargeNumber* sum :
       {&s.lis_Earnings, &s.lis_EarningsA, &s.lis_EarningsB, &s.lis_EarningsC, &s.lis_EarningsD, &s.lis_EarningsE}) {
    *sum = LargeNumberController::Create();
  }
  s.lis_ExpTemplate = ExpTemplate::Lis();
  s.i_game_end_count = 0;
  s.i_random_award_count = 0;
  s.i_play_map_key = "-1";
  s.s_start_game_time = SKTools::GetCurrentTime();
}

GameArchives& GameArchives::Inst() {
  // The instance lasts as long as the process but the state belongs to one engine run, so set-up
  // is checked at each call and not just at construction.
  static GameArchives instance;
  SetUpClass();
  if (!Run().isInit) Init();
  return instance;
}

void GameArchives::Init() {
  State& s = Run();
  if (s.isInit) return;
  // Set before the work starts, so a call to Inst() made from inside it returns at once instead of
  // starting Init() again.
  s.isInit = true;
  SetUpClass();
  // Must come before Login(), which may wipe the store and writes to it.
  PrefsCheck::SetAsideUnreadable();
  s.ShowBannerNoRemoteRequested.Raise(false);
  Login();
  // Loaded after Login() because a wipe there would make values read earlier stale.
  InitInfo();
}

void GameArchives::Reset() {
  State& s = Run();
  // Clearing both flags makes the next Inst() go through the whole set-up again. The preference
  // store is left as it is.
  s.isInit = false;
  s.classSetUp = false;
  s.LoginTimes = 0;
  s.sGoldCount = 0;
  s.PlayerExp = 0;
  s.PlayerExpTemp = nullptr;
  s.lis_ExpTemplate.clear();
}

void GameArchives::Login() {
  State& s = Run();
  if (PlayerPrefs::GetInt(kWipeMarker, 0) == 0) {
    PlayerPrefs::DeleteAll();
    // Written after DeleteAll(), which would otherwise remove the marker too and cause a wipe at
    // each start.
    PlayerPrefs::SetInt(kWipeMarker, 1);
  }
  s.LoginTimes = PlayerPrefs::GetInt("GA-LoginTimes", 0);
  const engine::LocalDateTime now = engine::Clock::LocalNow();
  const std::string today = std::to_string(now.year) + "-" + std::to_string(now.month) + "-" + std::to_string(now.day);
  // The rest runs on the first start of a calendar day. The date text is unpadded, as in
  // "2024-3-5", which is enough for a test of equality.
  if (today == PlayerPrefs::GetString("GA-LastLoginDate", "")) return;
  s.LoginTimes += 1;
  PlayerPrefs::SetInt("GA-LoginTimes", s.LoginTimes);
  PlayerPrefs::SetString("GA-LastLoginDate", today);
  SendSingleUseData("LoginTimes", "GameScene", std::to_string(s.LoginTimes), true);
  // The event reports the levels gained since the last counted day: level 5 after a stored 3 sends
  // 2. The current level is stored afterwards as the next starting point.
  const int previous = PlayerPrefs::GetInt("GA-LastDayPlayLevel", 1);
  AnalyticsEvent("LastDayPlayLevel", {{"level", std::int64_t{LevelIndex() - previous}}});
  PlayerPrefs::SetInt("GA-LastDayPlayLevel", LevelIndex());
}

void GameArchives::InitInfo() {
  State& s = Run();
  SetUpClass();
  s.PlayerExp = PlayerPrefs::GetInt(kPlayerExp, 0);
  // Needs PlayerExp from the line above. AddExp() later compares against this row to find out
  // which levels were gained.
  s.PlayerExpTemp = GetExpTemp();
  s.sGoldCount = PlayerPrefs::GetInt(kGoldCount, 0);
  UpdateUnclock();
  UpdateEarnings();
}

// A saved value of 0 or less reads as level 1.
int GameArchives::LevelIndex() { return std::max(1, PlayerPrefs::GetInt(kLevelIndex, 1)); }

void GameArchives::AddLevelIndex() {
  PlayerPrefs::SetInt(kLevelIndex, PlusOne(LevelIndex()));
  PlayerPrefs::Save();
  const std::string today = DailyLevelKey();
  // The daily count starts at 1 like the level index, so the first call of a day stores 2.
  PlayerPrefs::SetInt(today, PlusOne(std::max(1, PlayerPrefs::GetInt(today, 1))));
  PlayerPrefs::Save();
}

std::string GameArchives::DailyLevelKey() {
  const engine::LocalDateTime now = engine::Clock::LocalNow();
  return "GA-" + std::to_string(now.year) + std::to_string(now.month) + std::to_string(now.day);
}

void GameArchives::AddGold(int count) {
  State& s = Run();
  // This plain int has its own key and is separate from the large-number balance kept by
  // CurrencyController.
  s.sGoldCount += count;
  PlayerPrefs::SetInt(kGoldCount, s.sGoldCount);
  PlayerPrefs::Save();
}

GameArchives::ExpRow GameArchives::GetExpTemp() {
  State& s = Run();
  SetUpClass();
  for (const ExpRow& row : s.lis_ExpTemplate) {
    // Relies on rows in ascending MaxExp order. The comparison is strict, so with limits of 100
    // and 250 an experience of exactly 100 belongs to the second row. Experience at or past the
    // last limit falls through to the last row.
    if (row->MaxExp > s.PlayerExp) return row;
  }
  return s.lis_ExpTemplate.empty() ? nullptr : s.lis_ExpTemplate.back();
}

float GameArchives::GetExpProgress() {
  State& s = Run();
  SetUpClass();
  int previous = 0;
  for (std::size_t i = 0; i < s.lis_ExpTemplate.size(); ++i) {
    const int max = s.lis_ExpTemplate[i]->MaxExp;
    // The fraction runs from the previous row's limit to this one's: with limits 100, 250 and 400,
    // an experience of 130 gives 30 / 150 = 0.2.
    if (s.PlayerExp < max) return static_cast<float>(s.PlayerExp - previous) / static_cast<float>(max - previous);
    previous = max;
    // Once the limit of the last row but one is reached the bar is full, so with limits 100, 250
    // and 400 it shows 1 from 250 on.
    if (i + 2 == s.lis_ExpTemplate.size()) return 1.0f;
  }
  return 0.0f;
}

int GameArchives::AddExp(int exp) {
  State& s = Run();
  SetUpClass();
  s.PlayerExp += exp;
  // The cap keeps experience from growing past the end of the table.
  if (!s.lis_ExpTemplate.empty()) s.PlayerExp = std::min(s.PlayerExp, s.lis_ExpTemplate.back()->MaxExp);
  PlayerPrefs::SetInt(kPlayerExp, s.PlayerExp);
  PlayerPrefs::Save();
  const ExpRow newRow = GetExpTemp();
  if (!s.PlayerExpTemp || !newRow || newRow->key == s.PlayerExpTemp->key) return 0;
  int gained = 0;
  for (const ExpRow& row : s.lis_ExpTemplate) {
    // Takes the rows above the old level up to and including the new one, so a jump from level 2
    // to 4 handles 3 and 4 and returns 2. The pending level-up key is overwritten each time and
    // ends on the last row handled.
    if (row->Level <= s.PlayerExpTemp->Level || row->Level > newRow->Level) continue;
    SetUpLevelExpTemp(row->key);
    ++gained;
    if (!row->GiftIcon.empty()) UnclockObjectives(row->GiftIcon, row->UnclockGift);
  }
  // Moved forward after the loop, which needs the old level for its lower bound.
  s.PlayerExpTemp = newRow;
  return gained;
}

void GameArchives::SetUpLevelExpTemp(const std::string& key) {
  if (key.empty()) {
    // An empty key clears the pending level-up, after which GetUpLevelExpTemp() gives nullptr.
    PlayerPrefs::DeleteKey(kLevelUpTemp);
  } else {
    PlayerPrefs::SetString(kLevelUpTemp, key);
  }
}

GameArchives::ExpRow GameArchives::GetUpLevelExpTemp() {
  if (!PlayerPrefs::HasKey(kLevelUpTemp)) return nullptr;
  return ExpTemplate::Tem(PlayerPrefs::GetString(kLevelUpTemp, ""));
}

bool GameArchives::ApplyUnlockList(const std::string& unlockList, bool report) {
  const std::vector<std::string> items = SplitList(unlockList);
  if (items.size() < 2) return false;
  // The list is read as pairs of kind and value: "1,5,2,3" sets the lock level to 5 and the award
  // level to 3. A last item without a partner is ignored, and a pair with a bad value is skipped
  // while the rest still apply.
  for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
    const std::string& kind = items[i];
    if (kind != "1" && kind != "2" && kind != "4") continue;  // kind 3 is a gold gift, paid by the level-up panel
    const auto value = TableText::ParseInt(items[i + 1]);
    if (!value) {
      engine::Log::Error("Unlock list \"{}\": value \"{}\" of kind {} is not a decimal integer", unlockList, items[i + 1], kind);
      continue;
    }
    if (kind == "1") {
      PlayerPrefs::SetInt("UnClock-LockLevel", *value);
      if (report) AnalyticsEvent("UnlockLock", {{"locklevel", std::int64_t{*value}}});
    } else if (kind == "2") {
      PlayerPrefs::SetInt("UnClock-AwardLevel", *value);
      if (report) AnalyticsEvent("UnlockAward", {{"awardlevel", std::int64_t{*value}}});
    } else {
      PlayerPrefs::SetInt("UnClock-GoldLevel", *value);
    }
  }
  return true;
}

void GameArchives::UnclockObjectives(const std::string&, const std::string& unlockList) {
  ApplyUnlockList(unlockList, true);
}

void GameArchives::UpdateUnclock() {
  for (const ExpRow& row : ExpTemplate::Lis()) {
    // Reapplies the unlocks of rows already reached, without analytics since nothing is newly
    // gained. Later rows overwrite earlier ones, so the last row that sets a kind decides its
    // value.
    if (row->LastExp <= Run().PlayerExp && !row->UnclockGift.empty()) ApplyUnlockList(row->UnclockGift, false);
  }
}

void GameArchives::SetActionTime(const std::string& action) {
  // SetRemainingTime() writes the same key with an end time instead of a start time, so an action
  // name should serve one of the two uses.
  CPrefs::SetDouble(TimeKey(action), SKTools::GetCurrentTime());
}

double GameArchives::GetActionTime(const std::string& action, int digits) {
  // An action that was never stamped counts from 0, so its elapsed time is the whole current time.
  return RoundHalfEven(SKTools::GetCurrentTime() - Stamp(action), digits);
}

void GameArchives::SetRemainingTime(const std::string& action, double seconds) {
  CPrefs::SetDouble(TimeKey(action), SKTools::GetCurrentTime() + seconds);
}

void GameArchives::AddRemainingTime(const std::string& action, double seconds) {
  // Time that has run out counts as 0, so an extension begins now and not at the old end. With
  // 10.4 seconds left, adding 30 sets the end 40 seconds from now, because the rest is rounded
  // first.
  const double remaining = GetRemainingTime(action, 0);
  CPrefs::SetDouble(TimeKey(action), remaining + seconds + SKTools::GetCurrentTime());
}

double GameArchives::GetRemainingTime(const std::string& action, int digits) {
  if (!HasTimeKey(action)) return 0.0;
  const double left = RoundHalfEven(Stamp(action) - SKTools::GetCurrentTime(), digits);
  return left < 0.0 ? 0.0 : left;
}

bool GameArchives::IsRemainingTimeing(const std::string& action) {
  // The rest is rounded to whole seconds, so the timer already counts as over with 0.5 seconds or
  // less left.
  return HasTimeKey(action) && GetRemainingTime(action, 0) > 0.0;
}

bool GameArchives::HasTimeKey(const std::string& action) { return CPrefs::HasKey(TimeKey(action)); }

void GameArchives::AnalyticsEvent(const std::string& name, engine::Analytics::Params params) {
  const bool outlineEarning = engine::RemoteSettings::GetInt("about_outline_Earning_test", 0) != 0;
  // Added here so that events sent through this method carry the test group; the native sink
  // receives the same completed parameters.
  params.emplace_back("abTest_OutEarning", std::string(outlineEarning ? "OutlineEarning" : "NoOutlineEarning"));
  engine::Analytics::LogEvent(name, params);
  Run().NativeAnalyticsSink.Raise(name, params);
}

void GameArchives::SendSingleUseData(const std::string& prefix, const std::string& event, const std::string& data,
                                     bool once) {
  if (once) {
    // The flag key joins prefix and event, as in "LoginTimes-GameScene". It is set before sending,
    // and data has no part in it, so a later call with other data is dropped too.
    const std::string sentKey = prefix + "-" + event;
    if (PlayerPrefs::GetInt(sentKey, 0) != 0) return;
    PlayerPrefs::SetInt(sentKey, 1);
  }
  AnalyticsEvent(prefix + "_" + event, {{"data", data}});
}

int GameArchives::GetModelCount(const std::string& model) { return PlayerPrefs::GetInt(CopiesKey(model), 0); }

bool GameArchives::IsUnlockModel(const std::string& model) { return GetModelCount(model) != 0; }

void GameArchives::UnlockModel(const AwardTemplate& row, int source) {
  if (PlayerPrefs::GetInt(kShopping, 0) == 0) PlayerPrefs::SetInt(kShopping, 1);
  const int count = GetModelCount(row.AwardModel) + 1;
  PlayerPrefs::SetInt(CopiesKey(row.AwardModel), count);
  PlayerPrefs::Save();
  // Must follow the new count, because the sums and award levels are worked out from the stored
  // copy counts.
  UpdateEarnings();
  AnalyticsEvent("unlockAward",
                 {{"key", row.AwardModel}, {"from", std::int64_t{source}}, {"count", std::int64_t{count}}});
}

int GameArchives::GetAwardLevelRange(const AwardTemplate& row, int& lastCount, int& nextCount) {
  const int level = PlayerPrefs::GetInt(LevelKey(row.AwardModel), 1);
  const int a = row.LevelCoefficientA;
  const int b = row.LevelCoefficientB;
  // The upper bound of one level is the lower bound of the next. With coefficients 2 and 3, level
  // 1 spans 1 to 4 copies and level 2 spans 4 to 9, where reaching the upper number means the next
  // level.
  lastCount = static_cast<int>(static_cast<float>(a * (level - 1) * (level - 2)) * 0.5f +
                               static_cast<float>(b * (level - 1) + 1));
  nextCount = static_cast<int>(static_cast<float>(a * level * (level - 1)) * 0.5f + static_cast<float>(b * level + 1));
  return level;
}

int GameArchives::GetAwardLevel(const AwardTemplate& row) {
  int level = PlayerPrefs::GetInt(LevelKey(row.AwardModel), 1);
  const int count = GetModelCount(row.AwardModel);
  bool raised = false;
  while (true) {
    int lastCount = 0;
    int nextCount = 0;
    GetAwardLevelRange(row, lastCount, nextCount);
    // With coefficients 2 and 3, five copies pass the threshold of 4 at level 1 but not the 9 of
    // level 2, so the result is 2. The search starts from the saved level and moves upwards, so a
    // level is never lowered here.
    if (count < nextCount) break;
    if (!ThresholdsGrow(row)) {
      ReportFrozenLevel(row);
      break;
    }
    level += 1;
    // The range is computed from the stored level, so this write is what moves the threshold on;
    // without it the loop would test the same threshold forever.
    PlayerPrefs::SetInt(LevelKey(row.AwardModel), level);
    raised = true;
  }
  if (raised) PlayerPrefs::Save();
  return level;
}

int GameArchives::GetAwardLevel(const std::string& key) {
  const AwardRow row = AwardTemplate::Tem(key);
  if (!row) {
    engine::Log::Error("No treasure row has the key \"{}\"", key);
    // An unknown key gives 0, while the level of a row with nothing saved starts from 1.
    return 0;
  }
  return GetAwardLevel(*row);
}

LargeNumber GameArchives::GetAwardRealTimeEarnings(const AwardTemplate& row) {
  auto earnings = LargeNumberController::ToScientificCountForTemp(row.Earnings, false);
  if (!earnings) {
    engine::Log::Error("AwardTemplate row \"{}\": Earnings \"{}\" is not a large number; it earns nothing", row.key,
                       row.Earnings);
    return LargeNumberController::Create();
  }
  // Earnings scale with the award level, so level 3 earns three times the row's amount. Asking for
  // the level may raise it and save it.
  return LargeNumberController::MultiplyBalance(*earnings, static_cast<float>(GetAwardLevel(row)));
}

LargeNumber GameArchives::GetAwardRealTimeEarnings(const std::string& key) {
  const AwardRow row = AwardTemplate::Tem(key);
  if (!row) {
    engine::Log::Error("No treasure row has the key \"{}\"", key);
    return LargeNumberController::Create();
  }
  return GetAwardRealTimeEarnings(*row);
}

void GameArchives::UpdateEarnings() {
  // The sums are rebuilt from zero, so repeated calls do not count a treasure twice. The texts at
  // the end are copies of the rank sums and go stale until the next call.
  State& s = Run();
  for (LargeNumber* sum :
       {&s.lis_Earnings, &s.lis_EarningsA, &s.lis_EarningsB, &s.lis_EarningsC, &s.lis_EarningsD, &s.lis_EarningsE}) {
    *sum = LargeNumberController::Create();
  }
  for (const AwardRow& row : AwardTemplate::Lis()) {
    if (!IsUnlockModel(row->AwardModel)) continue;
    const LargeNumber earnings = GetAwardRealTimeEarnings(*row);
    LargeNumberController::AddBalance(s.lis_Earnings, earnings);
    LargeNumber& rankSum = RankSum(row->Rank);
    // A row whose rank lies outside 0 to 4 still counts in the total but in none of the rank sums.
    if (!rankSum.empty()) LargeNumberController::AddBalance(rankSum, earnings);
  }
  s.str_EarningsA = LargeNumberController::ToText(s.lis_EarningsA);
  s.str_EarningsB = LargeNumberController::ToText(s.lis_EarningsB);
  s.str_EarningsC = LargeNumberController::ToText(s.lis_EarningsC);
  s.str_EarningsD = LargeNumberController::ToText(s.lis_EarningsD);
  s.str_EarningsE = LargeNumberController::ToText(s.lis_EarningsE);
}

}  // namespace game
