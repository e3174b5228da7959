#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/math/Color.h"

namespace engine {

/// A value between two bounds: a constant when both are equal, else picked at random between
/// them, or interpolated from min to max over a particle's life. Content writes
/// {"min": 1, "max": 2}.
template <class T>
struct Range {
  T min{};
  T max{};

  Range() = default;
  /// A constant.
  Range(const T& value) : min(value), max(value) {}
  /// A range from min to max.
  Range(const T& lo, const T& hi) : min(lo), max(hi) {}

  static void DeclareFields(Fields& f) { f.Add("min", &Range::min).Add("max", &Range::max); }

  /// The value at t in [0, 1] from min to max.
  T Lerp(float t) const {
    if constexpr (std::is_same_v<T, Color>) {
      return Color::LerpUnclamped(min, max, t);
    } else {
      return min + (max - min) * t;
    }
  }
  /// A random value between the bounds (the engine's seedable random source).
  T Pick() const { return min == max ? min : Lerp(Random::value()); }
};

}  // namespace engine
