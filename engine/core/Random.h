#pragma once

#include <cstdint>

namespace engine {

/// The engine's shared random source: seedable, so that a run with a seed repeats every draw.
class Random {
 public:
  /// Restarts the sequence from a seed.
  static void InitState(std::uint64_t seed);
  /// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// A float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  /// A float in [0, 1].
  static float value();
  /// A raw 64-bit draw.
  static std::uint64_t Next();
};

}  // namespace engine
