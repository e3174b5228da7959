#include "engine/core/Random.h"

namespace engine {
namespace {

// SplitMix64 seeding a xoshiro256** state: small, fast, and the same sequence on every platform,
// which the standard distributions do not promise.
struct State {
  std::uint64_t s[4];
};

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

State Seeded(std::uint64_t seed) {
  State state{};
  for (auto& word : state.s) word = SplitMix(seed);
  return state;
}

State& Current() {
  static State state = Seeded(0x5EEDC0DEULL);
  return state;
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::InitState(std::uint64_t seed) { Current() = Seeded(seed); }

std::uint64_t Random::Next() {
  auto& s = Current().s;
  const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw = Next();
  while (draw >= limit) draw = Next();
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 reach both ends of [0, 1].
  return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
