#include "game/numbers/FloatDecimal.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace game {
namespace {

using U128 = unsigned __int128;

constexpr std::array<U128, 39> MakePowersOfTen() {
  std::array<U128, 39> powers{};
  U128 power = 1;
  for (auto& entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}

constexpr std::array<U128, 39> kPowersOfTen = MakePowersOfTen();

// n / d rounded to the nearest integer, halves up (callers pass magnitudes, so "up" is "away
// from zero"). Most operands fit 64 bits, where the division is far cheaper.
U128 DivideRounded(U128 n, U128 d) {
  if ((n >> 64) == 0 && (d >> 64) == 0) {
    const auto n64 = static_cast<std::uint64_t>(n);
    const auto d64 = static_cast<std::uint64_t>(d);
    const std::uint64_t q = n64 / d64;
    const std::uint64_t r = n64 - q * d64;
    return q + (r >= d64 - r ? 1 : 0);
  }
  const U128 q = n / d;
  const U128 r = n - q * d;
  return q + (r >= d - r ? 1 : 0);
}

// floor(log10) estimate of a value in [2^(bits-1), 2^bits); 1233/4096 is just under log10(2), so
// the estimate is the exponent or one off, and callers step it to the exact one.
int EstimateDecimalExponent(int bits) { return ((bits - 1) * 1233) >> 12; }

// n / 2^shift rounded to the nearest integer, halves up.
std::uint64_t ShiftRounded(std::uint64_t n, int shift) { return (n >> shift) + ((n >> (shift - 1)) & 1); }

// n / 10^power rounded to the nearest integer, halves up; constant divisors let the compiler
// replace the division by a multiplication.
std::uint64_t DivideByPowerOfTenRounded(std::uint64_t n, int power) {
  switch (power) {
    case 0: return n;
    case 1: return (n + 5) / 10;
    case 2: return (n + 50) / 100;
    case 3: return (n + 500) / 1000;
    case 4: return (n + 5000) / 10000;
    case 5: return (n + 50000) / 100000;
    case 6: return (n + 500000) / 1000000;
    case 7: return (n + 5000000) / 10000000;
    case 8: return (n + 50000000) / 100000000;
    default: return static_cast<std::uint64_t>(DivideRounded(n, kPowersOfTen[power]));
  }
}

// Whole value a (at least 2^23, so 7 significant digits end at or above the units).
U128 RoundWhole(U128 a, int bits, int decimals) {
  int e = EstimateDecimalExponent(bits);
  while (e + 1 < static_cast<int>(kPowersOfTen.size()) && a >= kPowersOfTen[e + 1]) ++e;
  const U128 significant = (a >> 64) == 0 ? DivideByPowerOfTenRounded(static_cast<std::uint64_t>(a), e - 6)
                                          : DivideRounded(a, kPowersOfTen[e - 6]);
  return significant * kPowersOfTen[e - 6 + decimals];
}

// Whether mantissa / 2^shift is at least 10^power.
bool AtLeastPowerOfTen(std::uint64_t mantissa, int shift, int power) {
  if (power >= 0) return U128(mantissa) >= (kPowersOfTen[power] << shift);
  return U128(mantissa) * kPowersOfTen[-power] >= (U128(1) << shift);
}

// Value mantissa / 2^shift below 2^24, possibly with a fraction.
U128 RoundFraction(std::uint64_t mantissa, int shift, int bits, int decimals) {
  int e = EstimateDecimalExponent(bits);
  while (!AtLeastPowerOfTen(mantissa, shift, e)) --e;
  while (AtLeastPowerOfTen(mantissa, shift, e + 1)) ++e;
  if (e >= 6) {
    const U128 significant = DivideRounded(mantissa, kPowersOfTen[e - 6] << shift);
    return significant * kPowersOfTen[e - 6] * kPowersOfTen[decimals];
  }
  // The 7 significant digits reach below the units: keep them as a count of 10^(e-6).
  const std::uint64_t significant =
      ShiftRounded(mantissa * static_cast<std::uint64_t>(kPowersOfTen[6 - e]), shift);
  const int dropped = 6 - e - decimals;
  if (dropped <= 0) return significant * kPowersOfTen[-dropped];
  return DivideByPowerOfTenRounded(significant, dropped);
}

}  // namespace

std::optional<__int128> FloatDecimal::Round(float value, int decimals) {
  if (!std::isfinite(value)) return std::nullopt;
  const float magnitude = std::fabs(value);
  // Far below half of the last kept decimal, neither rounding step can reach it.
  if (magnitude < (decimals > 0 ? 0.01f : 0.1f)) return 0;
  // magnitude = mantissa x 2^exponent, with the mantissa's top bit at 2^(bits - 1); the early
  // return above leaves only normal floats here.
  const auto raw = std::bit_cast<std::uint32_t>(magnitude);
  const std::uint64_t mantissa = (raw & 0x7FFFFFu) | 0x800000u;
  const int exponent = static_cast<int>(raw >> 23) - 150;
  const int bits = exponent + 24;
  if (bits > 120) return std::nullopt;  // 2^120 is past 10^36 already
  const int sign = value < 0 ? -1 : 1;
  if (bits <= 19 && std::countr_zero(mantissa) + exponent >= -1) {
    // Whole numbers and halves below 2^19 (so below 10^6) have at most one decimal, which 7
    // significant digits keep: only the step to the wanted decimals can round.
    const std::uint64_t twice = mantissa >> (-exponent - 1);
    return sign * static_cast<__int128>(decimals > 0 ? twice * 5 : (twice + 1) >> 1);
  }
  const U128 rounded = exponent >= 0 ? RoundWhole(U128(mantissa) << exponent, bits, decimals)
                                     : RoundFraction(mantissa, -exponent, bits, decimals);
  if (rounded >= kPowersOfTen[MaxPowerOfTen + decimals]) return std::nullopt;
  return sign * static_cast<__int128>(rounded);
}

}  // namespace game
