#include "game/numbers/FloatDecimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace game {
namespace {

struct RoundCase {
  float value;
  int decimals;
  long long expected;
};

TEST(FloatDecimalTest, RoundsLikeTheSinglePrecisionText) {
  const RoundCase cases[] = {
      {0.0f, 0, 0},
      {-0.0f, 1, 0},
      {123456789.0f, 0, 123456800},  // 7 significant digits first
      {1234.5f, 0, 1235},            // halves away from zero
      {-1234.5f, 0, -1235},
      {0.5f, 0, 1},
      {-0.5f, 0, -1},
      {0.49999997f, 0, 1},  // 7 digits read 0.5000000, which then rounds up
      {0.4999999f, 0, 0},
      {12345665.0f, 0, 12345670},  // a tie at the 8th digit goes away from zero, not to even
      {12345675.0f, 0, 12345680},
      {86313600.0f, 0, 86313600},  // 999 x 86400
      {999.0f * 123456.7f, 0, 123333200},
      {10.5f, 1, 105},
      {750.0f, 1, 7500},
      {2.25f, 1, 23},
      {2.35f, 1, 24},  // stored as 2.3499999, written 2.350000 before the single decimal
      {0.05f, 1, 1},
      {0.04f, 1, 0},
      {-10.5f, 1, -105},
      {9999999.5f, 1, 100000000},
  };
  for (const auto& c : cases) {
    const auto rounded = FloatDecimal::Round(c.value, c.decimals);
    ASSERT_TRUE(rounded.has_value()) << c.value;
    EXPECT_EQ(static_cast<long long>(*rounded), c.expected) << c.value << " with " << c.decimals << " decimals";
  }
}

TEST(FloatDecimalTest, RefusesValuesOutOfRange) {
  const float refused[] = {1e36f, -1e36f, 3e38f, std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  for (float value : refused) EXPECT_FALSE(FloatDecimal::Round(value, 0).has_value()) << value;

  const auto largest = FloatDecimal::Round(9.99999e35f, 0);
  ASSERT_TRUE(largest.has_value());
  __int128 expected = 999999;
  for (int i = 0; i < 30; ++i) expected *= 10;
  EXPECT_TRUE(*largest == expected);
}

// Independent reference: the exact decimal expansion from the C library, rounded digit by digit.
__int128 ReferenceRound(float value, int decimals) {
  char text[128];
  std::snprintf(text, sizeof text, "%.60e", static_cast<double>(std::fabs(value)));
  const std::string written(text);
  std::string digits = written.substr(0, 1) + written.substr(2, 60);
  const int exponent = std::stoi(written.substr(written.find('e') + 1));
  __int128 significant = std::stoll(digits.substr(0, 7));
  if (digits[7] >= '5') ++significant;  // the expansion is exact, so ">= 5" is "at least half"
  int shift = exponent - 6 + decimals;  // the value is significant x 10^shift, scaled by 10^decimals
  __int128 result = significant;
  for (; shift > 0; --shift) result *= 10;
  if (shift < 0) {
    if (shift < -9) return 0;
    __int128 divisor = 1;
    for (; shift < 0; ++shift) divisor *= 10;
    result = significant / divisor + (2 * (significant % divisor) >= divisor ? 1 : 0);
  }
  return value < 0 ? -result : result;
}

TEST(FloatDecimalTest, MatchesTheExactDecimalExpansion) {
  std::mt19937 generator(20240611);
  // Exponent fields from about 0.01 up to 10^35, any mantissa and sign.
  std::uniform_int_distribution<std::uint32_t> exponentField(120, 243);
  std::uniform_int_distribution<std::uint32_t> mantissaField(0, (1u << 23) - 1);
  for (int i = 0; i < 100000; ++i) {
    const std::uint32_t bits = (generator() & 0x80000000u) | (exponentField(generator) << 23) | mantissaField(generator);
    const float value = std::bit_cast<float>(bits);
    for (int decimals : {0, 1}) {
      const auto rounded = FloatDecimal::Round(value, decimals);
      ASSERT_TRUE(rounded.has_value()) << value;
      ASSERT_TRUE(*rounded == ReferenceRound(value, decimals)) << value << " with " << decimals << " decimals";
    }
  }
  // Exact halves and quarters, where only the tie rule decides.
  for (int i = 0; i < 40000; ++i) {
    const float quarter = static_cast<float>(i * 397 % 4000000) + 0.25f * static_cast<float>(i % 4);
    for (int decimals : {0, 1}) {
      const auto rounded = FloatDecimal::Round(quarter, decimals);
      ASSERT_TRUE(rounded.has_value());
      ASSERT_TRUE(*rounded == ReferenceRound(quarter, decimals)) << quarter << " with " << decimals << " decimals";
    }
  }
}

}  // namespace
}  // namespace game
