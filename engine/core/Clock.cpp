/*
 * Supplies UTC and local time from the system clock, or from a fake instant and offset while one
 * is set. Local time is handled as a plain count of seconds: the UTC seconds plus the offset.
 * Calendar fields are computed from that count by integer arithmetic, and back again, without
 * consulting the time zone.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian), after H. Hinnant's algorithm.
std::int64_t DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, which puts the leap day at the end. For 1970-01-01 this gives y
  // = 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468 = 0.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted to round down: -1 belongs to era
  // -1.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

std::optional<Clock::Fake>& Clock::fake() {
  static std::optional<Fake> value;
  return value;
}

double Clock::Now() {
  if (fake()) return fake()->utc;
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The system offset is looked up for the given instant, so it follows daylight saving time.
int Clock::LocalOffsetAt(double utc) {
  if (fake()) return fake()->offset;
  const std::time_t t = static_cast<std::time_t>(std::floor(utc));
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<int>(local.tm_gmtoff);
}

std::int64_t Clock::SecondsSince1970Local() {
  // Read once, so the seconds and the offset belong to the same instant.
  const double utc = Now();
  return static_cast<std::int64_t>(std::floor(utc)) + LocalOffsetAt(utc);
}

LocalDateTime Clock::LocalNow() { return FromLocalSeconds(SecondsSince1970Local()); }

LocalDateTime Clock::FromLocalSeconds(std::int64_t localSeconds) {
  std::int64_t days = localSeconds / 86400;
  std::int64_t rest = localSeconds % 86400;
  // Times before 1970 need a remainder that is not negative: -1 becomes day -1 with 86399 s left,
  // which is 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  // Civil date from days, the inverse of DaysFromCivil.
  const std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing, so the last day of an era, 146096, gives year 399 and
  // not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  LocalDateTime dt;
  dt.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // Months count from March here, so 10 and 11 are January and February, which belong to the next
  // calendar year.
  dt.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  dt.year = static_cast<int>(yoe + era * 400 + (dt.month <= 2));
  dt.hour = static_cast<int>(rest / 3600);
  dt.minute = static_cast<int>(rest % 3600 / 60);
  dt.second = static_cast<int>(rest % 60);
  dt.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  dt.dayOfYear = static_cast<int>(days - DaysFromCivil(dt.year, 1, 1) + 1);
  return dt;
}

std::int64_t Clock::ToLocalSeconds(int year, int month, int day, int hour, int minute, int second) {
  return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

void Clock::SetFake(double secondsSince1970Utc, int utcOffsetSeconds) {
  fake() = Fake{secondsSince1970Utc, utcOffsetSeconds};
}

void Clock::SetFakeLocal(int year, int month, int day, int hour, int minute, int second, int utcOffsetSeconds) {
  // Noon local with an offset of 3600 is stored as 11:00 UTC; LocalNow adds the hour back.
  SetFake(static_cast<double>(ToLocalSeconds(year, month, day, hour, minute, second) - utcOffsetSeconds),
          utcOffsetSeconds);
}

// Has no effect on the real clock.
void Clock::Advance(double seconds) {
  if (fake()) fake()->utc += seconds;
}

void Clock::UseSystem() { fake().reset(); }

bool Clock::IsFake() { return fake().has_value(); }

}  // namespace engine
