/*
 * Exercises the player's saved progress in GameArchives on a test engine: logins, levels, gold,
 * experience, unlocks, timed actions and analytics. Inst() does the start-up work once and Run()
 * reaches the in-memory state, while PlayerPrefs holds what must outlast it. The tests seed prefs
 * before Inst(), act through the static methods, then compare the state, the stored keys and the
 * events gathered by the fixture. Reset() stands for a restart on the same save.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "ArchiveFixture.h"
#include "engine/core/Clock.h"
#include "engine/testing/Harness.h"
#include "engine/services/RemoteSettings.h"
#include "game/save/CPrefs.h"

namespace game {
namespace {

using engine::PlayerPrefs;
using Value = engine::Analytics::Value;

class GameArchivesTest : public testing::ArchiveFixture {};

// The wipe depends on the marker key CleanAllPrefs-2020-3-18. While it is absent, old values such
// as leftover go and the marker is set, so later starts keep the save. The wipe must precede the
// login counters, or it would take them too.
TEST_F(GameArchivesTest, FirstStartWipesCountsTheDayAndReports) {
  PlayerPrefs::SetInt("leftover", 5);
  GameArchives::Inst();
  EXPECT_FALSE(PlayerPrefs::HasKey("leftover"));
  EXPECT_EQ(PlayerPrefs::GetInt("CleanAllPrefs-2020-3-18"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("GA-LoginTimes"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("GA-LastLoginDate"), "2026-3-2");
  EXPECT_EQ(banners_, std::vector<bool>{false});
  ASSERT_EQ(Events("LoginTimes_GameScene").size(), 1u);
  EXPECT_EQ(Events("LoginTimes_GameScene")[0].Param("data"), Value(std::string("1")));
  ASSERT_EQ(Events("LastDayPlayLevel").size(), 1u);
  EXPECT_EQ(Events("LastDayPlayLevel")[0].Param("level"), Value(std::int64_t{0}));
  for (const auto& e : events_) EXPECT_EQ(e.Param("abTest_OutEarning"), Value(std::string("NoOutlineEarning")));
  // A fresh player: level index 1, no experience, the first level's unlocks.
  EXPECT_EQ(GameArchives::LevelIndex(), 1);
  EXPECT_EQ(GameArchives::Run().PlayerExp, 0);
  EXPECT_EQ(GameArchives::Run().PlayerExpTemp->key, "1");
  EXPECT_EQ(PlayerPrefs::GetInt("UnClock-LockLevel"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("UnClock-AwardLevel"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("UnClock-GoldLevel"), 1);
}

TEST_F(GameArchivesTest, LoginDaysCountCalendarDays) {
  harness_->SetWallClock(2026, 3, 2, 23, 59, 0);
  GameArchives::Inst();
  GameArchives::Inst();  // initialises once
  EXPECT_EQ(Events("LastDayPlayLevel").size(), 1u);
  for (int won = 0; won < 3; ++won) GameArchives::AddLevelIndex();
  // The day key joins year, month and day without padding: 2 March 2026 gives 202632. Its counter
  // reads one more than that day's wins, so it is 4 after three wins here and 2 after the single
  // win on 3 March.
  EXPECT_EQ(PlayerPrefs::GetInt("GA-202632"), 4);

  // Reset drops the in-memory archive but not the prefs, so the next Inst starts up again and
  // finds today's date already stored.
  GameArchives::Reset();  // started again the same day
  GameArchives::Inst();
  EXPECT_EQ(PlayerPrefs::GetInt("GA-LoginTimes"), 1);
  EXPECT_EQ(Events("LastDayPlayLevel").size(), 1u);

  harness_->AdvanceWallClock(90);  // past midnight
  GameArchives::Reset();
  GameArchives::Inst();
  EXPECT_EQ(GameArchives::Run().LoginTimes, 2);
  EXPECT_EQ(PlayerPrefs::GetString("GA-LastLoginDate"), "2026-3-3");
  ASSERT_EQ(Events("LastDayPlayLevel").size(), 2u);
  EXPECT_EQ(Events("LastDayPlayLevel")[1].Param("level"), Value(std::int64_t{3}));
  EXPECT_EQ(PlayerPrefs::GetInt("GA-LastDayPlayLevel"), 4);
  EXPECT_EQ(Events("LoginTimes_GameScene").size(), 1u);  // the first start only
  GameArchives::AddLevelIndex();
  EXPECT_EQ(PlayerPrefs::GetInt("GA-202633"), 2);
}

// Without a Reset: the archive of an engine run is gone with it, handlers included.
TEST(GameArchivesRunTest, ANewEngineRunStartsWithAFreshArchive) {
  // The handler shares ownership of the counter, so a handler that outlived the first engine run
  // would still have a live counter to raise, and the last check would see it.
  const auto earlierRunEvents = std::make_shared<int>(0);
  {
    engine::testing::Harness earlier;
    GameArchives::Inst();
    GameArchives::AddExp(30);
    GameArchives::Run().i_game_end_count = 4;
    GameArchives::Run().i_play_map_key = "3_2";
    GameArchives::Run().NativeAnalyticsSink.Subscribe(
        [earlierRunEvents](const std::string&, const engine::Analytics::Params&) { ++*earlierRunEvents; });
    GameArchives::AnalyticsEvent("earlier");
    ASSERT_EQ(*earlierRunEvents, 1);
  }
  engine::testing::Harness next;  // with a save of its own
  EXPECT_FALSE(GameArchives::Run().isInit);
  EXPECT_EQ(GameArchives::Run().i_game_end_count, 0);
  EXPECT_EQ(GameArchives::Run().i_play_map_key, "-1");
  EXPECT_TRUE(GameArchives::Run().NativeAnalyticsSink.empty());
  GameArchives::Inst();
  EXPECT_EQ(GameArchives::Run().PlayerExp, 0);
  EXPECT_EQ(GameArchives::Run().LoginTimes, 1) << "the new save's first start";
  EXPECT_EQ(*earlierRunEvents, 1) << "the earlier run's handler hears nothing of this run";
}

// The values below must come back after Reopen, so AddLevelIndex, AddGold and AddExp have to flush
// by themselves rather than rely on a later save.
TEST_F(GameArchivesTest, ProgressThatMattersIsFlushedAtOnce) {
  GameArchives::Inst();
  GameArchives::AddLevelIndex();
  GameArchives::AddGold(-7);
  GameArchives::AddExp(40);
  GameArchives::SetActionTime("DoubleTime");  // time stamps wait for the next flush
  Reopen();
  EXPECT_EQ(GameArchives::LevelIndex(), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("GA-202632"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("GA-GoldCount"), -7);
  EXPECT_EQ(GameArchives::GoldCount(), -7);
  EXPECT_EQ(PlayerPrefs::GetInt("GA-PlayerExp"), 40);
}

TEST_F(GameArchivesTest, ExperienceBar) {
  GameArchives::Inst();
  const int lastRowStart = GameArchives::Run().lis_ExpTemplate.back()->LastExp;  // the second-to-last row's MaxExp
  const int lastRowMax = GameArchives::Run().lis_ExpTemplate.back()->MaxExp;
  const int previousStart = GameArchives::Run().lis_ExpTemplate[GameArchives::Run().lis_ExpTemplate.size() - 2]->LastExp;
  // The fill is (exp - LastExp) / (MaxExp - LastExp) of the current row. The first row spans 0 to
  // 30, so 15 gives 0.5; the second spans 30 to 70, so 50 gives 20 / 40. At exactly 30 the bar is
  // back at 0, because a row's end already belongs to the next row. On the last row the bar is
  // full from the start.
  const std::vector<std::pair<int, float>> cases = {
      {0, 0.0f},  {15, 0.5f}, {30, 0.0f}, {50, 0.5f}, {69, 39.0f / 40.0f},
      {lastRowStart - 1, static_cast<float>(lastRowStart - 1 - previousStart) / static_cast<float>(lastRowStart - previousStart)},
      {lastRowStart, 1.0f}, {lastRowMax, 1.0f}};
  for (const auto& [exp, fill] : cases) {
    GameArchives::Run().PlayerExp = exp;
    EXPECT_FLOAT_EQ(GameArchives::GetExpProgress(), fill) << exp;
  }
  GameArchives::Run().PlayerExp = 30;
  EXPECT_EQ(GameArchives::GetExpTemp()->key, "2");
  GameArchives::Run().PlayerExp = lastRowMax + 5;
  EXPECT_EQ(GameArchives::GetExpTemp()->key, GameArchives::Run().lis_ExpTemplate.back()->key);
}

// AddExp returns the number of levels gained and applies the rows in between instead of jumping to
// the last one. From 0, 120 experience passes the level starts at 30 and 70 and that of level 4,
// so three sets of unlocks apply in order.
TEST_F(GameArchivesTest, GainingSeveralLevelsAppliesEachUnlock) {
  GameArchives::Inst();
  events_.clear();
  EXPECT_EQ(GameArchives::AddExp(120), 3);  // levels 2, 3 and 4
  EXPECT_EQ(GameArchives::Run().PlayerExpTemp->key, "4");
  EXPECT_EQ(PlayerPrefs::GetString("level_up_temp"), "4");
  EXPECT_EQ(GameArchives::GetUpLevelExpTemp()->key, "4");
  EXPECT_EQ(PlayerPrefs::GetInt("UnClock-LockLevel"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("UnClock-AwardLevel"), 4);
  ASSERT_EQ(Events("UnlockLock").size(), 2u);  // levels 2 and 4 each open a lock level
  EXPECT_EQ(Events("UnlockLock")[0].Param("locklevel"), Value(std::int64_t{2}));
  EXPECT_EQ(Events("UnlockLock")[1].Param("locklevel"), Value(std::int64_t{3}));
  EXPECT_EQ(Events("UnlockAward").size(), 3u);
  EXPECT_EQ(GameArchives::AddExp(5), 0);
  GameArchives::SetUpLevelExpTemp("");
  EXPECT_FALSE(GameArchives::GetUpLevelExpTemp());
  GameArchives::AddExp(1000000);
  EXPECT_EQ(GameArchives::Run().PlayerExp, GameArchives::Run().lis_ExpTemplate.back()->MaxExp);
}

TEST_F(GameArchivesTest, UnlocksAreReappliedFromTheExperienceWithoutReports) {
  // Without this marker Inst would wipe the save, including the experience set on the next line.
  PlayerPrefs::SetInt("CleanAllPrefs-2020-3-18", 1);
  PlayerPrefs::SetInt("GA-PlayerExp", 250);  // level 6 begins at 250
  GameArchives::Inst();
  EXPECT_EQ(PlayerPrefs::GetInt("UnClock-LockLevel"), 4);
  EXPECT_EQ(PlayerPrefs::GetInt("UnClock-AwardLevel"), 6);
  EXPECT_EQ(PlayerPrefs::GetInt("UnClock-GoldLevel"), 3);
  EXPECT_TRUE(Events("UnlockLock").empty());
  EXPECT_TRUE(Events("UnlockAward").empty());
  // Lists with fewer than two items, unknown kinds and gold gifts change nothing.
  GameArchives::UnclockObjectives("", "1");
  GameArchives::UnclockObjectives("", "3,5^K,9,9");
  EXPECT_EQ(PlayerPrefs::GetInt("UnClock-LockLevel"), 4);
  // Items are read in pairs: 4,x has no number to apply and leaves the gold level at 3, then 1,5
  // raises the lock level from 4 to 5.
  GameArchives::UnclockObjectives("", "4,x,1,5");
  EXPECT_EQ(PlayerPrefs::GetInt("UnClock-GoldLevel"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("UnClock-LockLevel"), 5);
}

// An action is kept as one stamp under its name plus _time. SetRemainingTime stores the end, now
// plus the duration. Remaining time is the stamp minus now, floored at zero; action time is now
// minus the stamp.
TEST_F(GameArchivesTest, TimedActions) {
  GameArchives::Inst();
  const double now = static_cast<double>(engine::Clock::SecondsSince1970Local());
  EXPECT_FALSE(GameArchives::HasTimeKey("DoubleTime"));
  EXPECT_EQ(GameArchives::GetRemainingTime("DoubleTime", 0), 0.0);
  EXPECT_FALSE(GameArchives::IsRemainingTimeing("DoubleTime"));
  EXPECT_EQ(GameArchives::GetActionTime("DoubleTime", 0), now);  // never stamped: the whole clock value

  GameArchives::SetRemainingTime("DoubleTime", 30.4);
  EXPECT_EQ(PlayerPrefs::GetString("DoubleTime_time"), CPrefs::DoubleToString(now + 30.4));
  EXPECT_TRUE(GameArchives::IsRemainingTimeing("DoubleTime"));
  EXPECT_DOUBLE_EQ(GameArchives::GetRemainingTime("DoubleTime", 1), 30.4);
  // The 30.4 seconds left round to 30 before the 60 is added. Asking for three digits below shows
  // that no fraction was kept.
  GameArchives::AddRemainingTime("DoubleTime", 60);  // the remainder counts in whole seconds
  EXPECT_EQ(GameArchives::GetRemainingTime("DoubleTime", 3), 90.0);

  GameArchives::SetRemainingTime("DoubleSpeed", 10);
  harness_->AdvanceWallClock(25);
  EXPECT_EQ(GameArchives::GetRemainingTime("DoubleSpeed", 0), 0.0);  // never negative
  EXPECT_FALSE(GameArchives::IsRemainingTimeing("DoubleSpeed"));
  // The stamp ran out 15 seconds ago. Counting on from it would give 45 instead of 60.
  GameArchives::AddRemainingTime("DoubleSpeed", 60);  // expired: from now
  EXPECT_EQ(GameArchives::GetRemainingTime("DoubleSpeed", 0), 60.0);
}

TEST_F(GameArchivesTest, TimedActionsRoundHalvesToEven) {
  GameArchives::Inst();
  GameArchives::SetActionTime("OutLineTime");
  // The advances add up to 2.5, 3.5, 4.25, 4.75, 5.0 and 5.25 seconds. Ties go to the even digit:
  // 2.5 becomes 2, 3.5 becomes 4, 4.25 becomes 4.2 and 4.75 becomes 4.8. These values are exact in
  // binary, so the ties are real.
  const std::vector<std::tuple<double, int, double>> cases = {
      {2.5, 0, 2.0}, {1.0, 0, 4.0}, {0.75, 1, 4.2}, {0.5, 1, 4.8}, {0.25, 0, 5.0}, {0.25, 2, 5.25}};
  for (const auto& [advance, digits, elapsed] : cases) {
    harness_->AdvanceWallClock(advance);
    EXPECT_DOUBLE_EQ(GameArchives::GetActionTime("OutLineTime", digits), elapsed) << advance;
  }
  GameArchives::SetRemainingTime("DoubleEarnings", 3.5);
  EXPECT_EQ(GameArchives::GetRemainingTime("DoubleEarnings", 0), 4.0);
  harness_->AdvanceWallClock(1);
  EXPECT_EQ(GameArchives::GetRemainingTime("DoubleEarnings", 0), 2.0);
}

TEST_F(GameArchivesTest, AnalyticsReachBothSinksWithTheAbTestParameter) {
  engine::RemoteSettings::Load(std::nullopt, {"about_outline_Earning_test=1"});
  GameArchives::AnalyticsEvent("Custom", {{"n", std::int64_t{3}}});
  ASSERT_EQ(Events("Custom").size(), 1u);
  const testing::Event e = Events("Custom")[0];
  ASSERT_EQ(e.params.size(), 2u);
  EXPECT_EQ(e.params[0].first, "n");
  EXPECT_EQ(e.Param("abTest_OutEarning"), Value(std::string("OutlineEarning")));
  // The file is read while the engine is still running, so the event has to be on disk by the time
  // AnalyticsEvent returns.
  std::ifstream file(harness_->dataDir() / "analytics.jsonl");
  std::stringstream lines;
  lines << file.rdbuf();
  EXPECT_NE(lines.str().find(R"("event":"Custom")"), std::string::npos) << lines.str();
  EXPECT_NE(lines.str().find("OutlineEarning"), std::string::npos);
}

// With the last argument true, the first call sends and sets a pref, and the second finds that
// pref and stays silent, so the data is a. With false both calls send and no pref is written.
TEST_F(GameArchivesTest, SingleUseReports) {
  GameArchives::SendSingleUseData("Guide", "Step", "a", true);
  GameArchives::SendSingleUseData("Guide", "Step", "b", true);
  GameArchives::SendSingleUseData("Guide", "Again", "c", false);
  GameArchives::SendSingleUseData("Guide", "Again", "d", false);
  ASSERT_EQ(Events("Guide_Step").size(), 1u);
  EXPECT_EQ(Events("Guide_Step")[0].Param("data"), Value(std::string("a")));
  EXPECT_EQ(PlayerPrefs::GetInt("Guide-Step"), 1);
  EXPECT_EQ(Events("Guide_Again").size(), 2u);
  EXPECT_FALSE(PlayerPrefs::HasKey("Guide-Again"));
}

// Such texts can pass for doubles, so a check that the stamp parses is not enough. An infinite end
// time would never run out, and NaN would spread through the later sums.
TEST_F(GameArchivesTest, ATimeStampThatIsNotAFiniteNumberReadsAsNeverStamped) {
  for (const char* stamp : {"NaN", "Infinity", "-Infinity"}) {
    engine::PlayerPrefs::SetString("OutLineTime_time", stamp);
    EXPECT_TRUE(std::isfinite(GameArchives::GetActionTime("OutLineTime", 0))) << stamp;
    EXPECT_EQ(GameArchives::GetRemainingTime("OutLineTime", 0), 0.0) << stamp;
    EXPECT_FALSE(GameArchives::IsRemainingTimeing("OutLineTime")) << stamp;
  }
}

}  // namespace
}  // namespace game
