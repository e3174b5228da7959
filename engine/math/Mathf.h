#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

/// Scalar helpers shared by the vector, colour and animation code.
struct Mathf {
  /// The ratio of a circle's circumference to its diameter.
  static constexpr float PI = 3.14159265358979323846f;
  /// Multiply degrees by this to get radians.
  static constexpr float Deg2Rad = PI / 180.0f;
  /// Multiply radians by this to get degrees.
  static constexpr float Rad2Deg = 180.0f / PI;
  /// The smallest positive float.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  /// Positive infinity.
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  /// Negative infinity.
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  /// v limited to [lo, hi].
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  /// v limited to [lo, hi].
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  /// v limited to [0, 1].
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

  /// Interpolates from a to b with t limited to [0, 1].
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  /// Interpolates (or extrapolates) from a to b by any t.
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  /// Where value lies between a and b as a fraction in [0, 1]; 0 when a equals b.
  static float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }
  /// Hermite ease between from and to, t limited to [0, 1].
  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
  }

  /// t wrapped into [0, length].
  static float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
  }
  /// t bounced back and forth between 0 and length.
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
  }

  /// True when a and b are equal up to float precision (relative tolerance of 1e-6).
  static bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  }

  /// current moved towards target by at most maxDelta, never overshooting.
  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  /// The shortest signed difference from current to target in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
  }
  /// Interpolates between angles in degrees along the shorter way round, t limited to [0, 1].
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
  /// current angle moved towards target by at most maxDelta degrees along the shorter way.
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
  }

  /// 1 for zero and positive values, -1 for negative ones.
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

  /// v rounded to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4).
  static int RoundToInt(float v) { return SaturateToInt(std::nearbyint(static_cast<double>(v))); }
  /// The largest integer not above v.
  static int FloorToInt(float v) { return SaturateToInt(std::floor(static_cast<double>(v))); }
  /// The smallest integer not below v.
  static int CeilToInt(float v) { return SaturateToInt(std::ceil(static_cast<double>(v))); }

 private:
  /// Converts an integral double to int, saturating at the int range (NaN gives 0), because a
  /// float outside the int range would otherwise make the conversion undefined.
  static int SaturateToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
  }
};

}  // namespace engine
