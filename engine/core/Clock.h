#pragma once

#include <cstdint>
#include <optional>

namespace engine {

/// A local calendar date and time.
struct LocalDateTime {
  int year = 1970;
  int month = 1;      ///< 1-12
  int day = 1;        ///< 1-31
  int hour = 0;       ///< 0-23
  int minute = 0;
  int second = 0;
  int dayOfWeek = 4;  ///< 0 = Sunday
  int dayOfYear = 1;  ///< 1-366
};

/// The wall clock: real date and time, or a fake one that tests and tools set and move.
class Clock {
 public:
  /// Seconds since 1970 (UTC), with fraction.
  static double Now();
  /// The local date and time now.
  static LocalDateTime LocalNow();
  /// Whole seconds since 1970 counted in local time (UTC seconds plus the local offset).
  static std::int64_t SecondsSince1970Local();

  /// Freezes the clock at a UTC instant, with a fixed local offset from UTC in seconds.
  static void SetFake(double secondsSince1970Utc, int utcOffsetSeconds = 0);
  /// Freezes the clock at a local date and time (with the given offset from UTC).
  static void SetFakeLocal(int year, int month, int day, int hour, int minute, int second,
                           int utcOffsetSeconds = 0);
  /// Moves the fake clock forward (or back) by seconds.
  static void Advance(double seconds);
  /// Back to the real clock.
  static void UseSystem();
  /// True while the clock is fake.
  static bool IsFake();

  /// The local date and time of a count of local seconds since 1970.
  static LocalDateTime FromLocalSeconds(std::int64_t localSeconds);
  /// Local seconds since 1970 of a local date and time.
  static std::int64_t ToLocalSeconds(int year, int month, int day, int hour, int minute, int second);

 private:
  struct Fake {
    double utc;
    int offset;
  };
  static std::optional<Fake>& fake();
  static int LocalOffsetAt(double utc);
};

}  // namespace engine
