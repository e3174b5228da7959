#include "game/locks/PerlinNoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace game {
namespace {

constexpr int kCells = 256;

/// A fixed shuffle of the lattice cells (seeded, so the trace is the same on every run),
/// doubled so that corner lookups never wrap.
std::array<std::uint8_t, 2 * kCells> MakePermutation() {
  std::array<std::uint8_t, 2 * kCells> p{};
  for (int i = 0; i < kCells; ++i) p[i] = static_cast<std::uint8_t>(i);
  std::uint32_t state = 0x9E3779B9u;
  for (int i = kCells - 1; i > 0; --i) {
    state = state * 1664525u + 1013904223u;
    std::swap(p[i], p[(state >> 8) % static_cast<std::uint32_t>(i + 1)]);
  }
  for (int i = 0; i < kCells; ++i) p[kCells + i] = p[i];
  return p;
}

const std::array<std::uint8_t, 2 * kCells>& Permutation() {
  static const std::array<std::uint8_t, 2 * kCells> table = MakePermutation();
  return table;
}

/// 6t^5 - 15t^4 + 10t^3: flat at both ends, so the noise has no creases at cell borders.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

/// Dot product of the offset (x, y) with one of eight gradient directions.
float Gradient(int hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

}  // namespace

float PerlinNoise::Noise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  const auto& p = Permutation();
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const int xi = static_cast<int>(static_cast<long long>(fx) & (kCells - 1));
  const int yi = static_cast<int>(static_cast<long long>(fy) & (kCells - 1));
  const float dx = x - fx;
  const float dy = y - fy;
  const int aa = p[p[xi] + yi];
  const int ab = p[p[xi] + yi + 1];
  const int ba = p[p[xi + 1] + yi];
  const int bb = p[p[xi + 1] + yi + 1];
  const float u = Fade(dx);
  const float v = Fade(dy);
  const float bottom = Lerp(Gradient(aa, dx, dy), Gradient(ba, dx - 1.0f, dy), u);
  const float top = Lerp(Gradient(ab, dx, dy - 1.0f), Gradient(bb, dx - 1.0f, dy - 1.0f), u);
  // The raw value lies within [-1, 1]; the traces want it in [0, 1].
  return std::clamp((Lerp(bottom, top, v) + 1.0f) * 0.5f, 0.0f, 1.0f);
}

}  // namespace game
