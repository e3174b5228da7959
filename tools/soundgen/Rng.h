#pragma once

#include <cstdint>
#include <string_view>

namespace soundgen {

/// A small seeded random generator (splitmix64) whose sequence is the same on every machine and
/// standard library, so the generated sounds are byte-for-byte reproducible.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  /// A generator for one sound: the build's seed mixed with the sound's key, so that each sound
  /// stays the same when others are added or reordered.
  static Rng ForKey(std::uint64_t seed, std::string_view key) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return Rng(seed ^ hash);
  }

  /// The next 64 random bits.
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /// Uniform in [0, 1).
  double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  /// Uniform in [low, high).
  double Range(double low, double high) { return low + (high - low) * Uniform(); }
  /// Uniform in [-1, 1): white noise.
  double Noise() { return Range(-1.0, 1.0); }
  /// An index in [0, count).
  int Pick(int count) { return static_cast<int>(Uniform() * count); }

 private:
  std::uint64_t state_;
};

}  // namespace soundgen
