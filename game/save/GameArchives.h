#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/services/Analytics.h"
#include "game/numbers/LargeNumberController.h"
#include "game/startup/AwardTemplate.h"
#include "game/startup/ExpTemplate.h"

namespace game {

/// The player's archive: saved progress (level index, experience, unlock thresholds, plain gold,
/// login days), the timed-action clock, the owned treasures with their award levels and the
/// exhibition's earnings rates, and the door through which every analytics event leaves.
/// Everything lives in the preference store; the in-memory fields mirror it.
class GameArchives {
 public:
  /// A player-level row; empty means none.
  using ExpRow = ExpTemplate::RowPtr;
  /// A treasure row; empty means none.
  using AwardRow = AwardTemplate::RowPtr;

  /// The archive's in-memory state. It is kept for one engine run: a new run starts from these
  /// values, and Inst initialises the archive again from the store.
  struct State {
    /// Whether Init has run.
    bool isInit = false;
    /// Whether the tables and clocks of the run were taken (SetUpClass).
    bool classSetUp = false;
    /// Number of distinct days on which the game was started (mirror of "GA-LoginTimes").
    int LoginTimes = 0;
    /// Mirror of "GA-GoldCount".
    int sGoldCount = 0;
    /// Total experience (mirror of "GA-PlayerExp").
    int PlayerExp = 0;
    /// The row of the player's current level.
    ExpRow PlayerExpTemp;
    /// The player-level table in table order, taken when the archive is first used.
    std::vector<ExpRow> lis_ExpTemplate;
    /// Levels won since the last gold-box level.
    int i_game_end_count = 0;
    /// Levels won since the last high-grade treasure draw.
    int i_random_award_count = 0;
    /// Template name of the level last started.
    std::string i_play_map_key = "-1";
    /// Local seconds since 1970 at which the current level started.
    double s_start_game_time = 0.0;
    /// Earnings per second of every owned treasure.
    LargeNumber lis_Earnings;
    /// Earnings per second of the owned treasures of rarity 0 to 4.
    LargeNumber lis_EarningsA, lis_EarningsB, lis_EarningsC, lis_EarningsD, lis_EarningsE;
    /// Short texts of the five rarity sums.
    std::string str_EarningsA, str_EarningsB, str_EarningsC, str_EarningsD, str_EarningsE;

    /// Every analytics event, after the engine's sink has it; the native bridge subscribes and
    /// forwards it to the platform.
    engine::Delegate<void(const std::string& name, const engine::Analytics::Params& params)> NativeAnalyticsSink;
    /// Raised when the archive asks for the banner advertisement (argument: at the top of the
    /// screen); the native bridge subscribes and shows it through ShowBannerNoRemote.
    engine::Delegate<void(bool isTop)> ShowBannerNoRemoteRequested;
  };
  /// This run's state. Reading it does not initialise the archive; Inst does.
  static State& Run();

  /// The archive; the first call initialises it.
  static GameArchives& Inst();
  /// Once per run: banner request, Login, InitInfo.
  static void Init();
  /// Forgets the in-memory state so that the next Inst initialises again (another save opened).
  static void Reset();
  /// Counts the login day and reports the day's first start.
  static void Login();
  /// Loads experience and gold, re-applies the unlocks and computes the earnings.
  static void InitInfo();

  /// Number of the next level: levels won plus 1.
  static int LevelIndex();
  /// Counts a won level, in total and for today.
  static void AddLevelIndex();
  /// Today's key of levels won plus one: "GA-" and year, month and day joined without padding.
  static std::string DailyLevelKey();
  /// The plain gold count.
  static int GoldCount() { return Run().sGoldCount; }
  /// Adds to the plain gold count and saves it.
  static void AddGold(int count);

  /// The level row for the current experience.
  static ExpRow GetExpTemp();
  /// Fill of the experience bar, 0 to 1.
  static float GetExpProgress();
  /// Adds experience (capped at the last level); returns the number of levels gained.
  static int AddExp(int exp);
  /// Remembers the highest level reached whose reward was not shown yet; empty text forgets it.
  static void SetUpLevelExpTemp(const std::string& key);
  /// The row remembered by SetUpLevelExpTemp, or none.
  static ExpRow GetUpLevelExpTemp();
  /// Applies an unlock list, reporting the lock and award unlocks (the icon is not used).
  static void UnclockObjectives(const std::string& icon, const std::string& unlockList);
  /// Re-applies the unlock lists of every level reached, without reports.
  static void UpdateUnclock();

  /// Stamps the action with the current time.
  static void SetActionTime(const std::string& action);
  /// Seconds since the action's stamp, rounded to digits decimals (halves to even).
  static double GetActionTime(const std::string& action, int digits);
  /// The action runs for seconds from now.
  static void SetRemainingTime(const std::string& action, double seconds);
  /// Extends the action's remaining time by seconds (an expired action restarts from now).
  static void AddRemainingTime(const std::string& action, double seconds);
  /// Seconds left, rounded to digits decimals (halves to even), never negative.
  static double GetRemainingTime(const std::string& action, int digits);
  /// Whether the action has a stamp and time left.
  static bool IsRemainingTimeing(const std::string& action);
  /// Whether the action has a stamp.
  static bool HasTimeKey(const std::string& action);

  /// Reports an event with its parameters and "abTest_OutEarning" to both analytics sinks.
  static void AnalyticsEvent(const std::string& name, engine::Analytics::Params params = {});
  /// Reports prefix + "_" + event with a "data" parameter; at most once ever when once is true.
  static void SendSingleUseData(const std::string& prefix, const std::string& event, const std::string& data,
                                bool once);

  /// Copies of the treasure model owned.
  static int GetModelCount(const std::string& model);
  /// Whether at least one copy is owned.
  static bool IsUnlockModel(const std::string& model);
  /// Takes one more copy (source 0 paid with gold, 1 after an advertisement) and updates earnings.
  static void UnlockModel(const AwardTemplate& row, int source);
  /// The stored award level, with the copy counts at which it was reached and at which it rises.
  static int GetAwardLevelRange(const AwardTemplate& row, int& lastCount, int& nextCount);
  /// The award level after every level-up the copies allow (saved at once).
  static int GetAwardLevel(const AwardTemplate& row);
  /// GetAwardLevel of the row with this key; 0 (with an error) when no row has it.
  static int GetAwardLevel(const std::string& key);
  /// Earnings per second of one model: its base earnings times its award level.
  static LargeNumber GetAwardRealTimeEarnings(const AwardTemplate& row);
  /// GetAwardRealTimeEarnings of the row with this key; zero (with an error) when no row has it.
  static LargeNumber GetAwardRealTimeEarnings(const std::string& key);
  /// Recomputes the earnings sums and their texts.
  static void UpdateEarnings();

 private:
  static void SetUpClass();
  static bool ApplyUnlockList(const std::string& unlockList, bool report);
};

}  // namespace game
