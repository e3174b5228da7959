/*
 * Checks the clock's fake local time and calendar conversions, and the random generator's
 * repeatability and range limits. Both classes keep static state, so each test sets the time or
 * seed it depends on.
 */
#include "engine/core/Clock.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

using engine::Clock;
using engine::Random;

namespace {

TEST(ClockTest, FakeLocalTimeRoundTripsAndAdvances) {
  // Half a minute before the end of a leap day, in a zone eight hours ahead of UTC. Advancing 31
  // seconds then crosses second, minute, hour, day and month at once and lands on 00:00:01 of the
  // first of March.
  Clock::SetFakeLocal(2024, 2, 29, 23, 59, 30, 8 * 3600);
  const auto now = Clock::LocalNow();
  EXPECT_EQ(now.year, 2024);
  EXPECT_EQ(now.month, 2);
  EXPECT_EQ(now.day, 29);
  EXPECT_EQ(now.hour, 23);
  EXPECT_EQ(now.dayOfWeek, 4);  // a Thursday
  // Days of the year count from 1: 31 in January plus 29.
  EXPECT_EQ(now.dayOfYear, 60);
  EXPECT_EQ(Clock::SecondsSince1970Local() - static_cast<std::int64_t>(Clock::Now()), 8 * 3600);
  Clock::Advance(31);
  const auto next = Clock::LocalNow();
  EXPECT_EQ(next.month, 3);
  EXPECT_EQ(next.day, 1);
  EXPECT_EQ(next.hour, 0);
  EXPECT_EQ(next.second, 1);
  // The fake time is static and would otherwise stay in force for later tests in the same program.
  Clock::UseSystem();
  EXPECT_FALSE(Clock::IsFake());
}

TEST(ClockTest, CalendarConversionsAgree) {
  // The values include the epoch, the last second of its day, a leap day and the second before the
  // epoch, where rounding toward zero would pick the wrong day.
  for (std::int64_t s : {0LL, 86399LL, 951782400LL, 1767225599LL, -1LL}) {
    const auto dt = Clock::FromLocalSeconds(s);
    EXPECT_EQ(Clock::ToLocalSeconds(dt.year, dt.month, dt.day, dt.hour, dt.minute, dt.second), s);
  }
  EXPECT_EQ(Clock::FromLocalSeconds(0).dayOfWeek, 4);
}

TEST(RandomTest, SeedRepeatsTheSequence) {
  Random::InitState(42);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
  Random::InitState(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[i]);
}

TEST(RandomTest, IntegerRangesExcludeTheMaximumFloatRangesIncludeBoth) {
  Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
    const float f = Random::Range(1.5f, 2.5f);
    ASSERT_GE(f, 1.5f);
    ASSERT_LE(f, 2.5f);
  }
  // The possible values are -2 to 2. With 2000 draws, missing one of the five is practically
  // impossible.
  EXPECT_EQ(seen.size(), 5u);
  // An empty or reversed range gives back its first argument.
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(5, 2), 5);
}

}  // namespace
