#pragma once

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenCore.h"

#include <functional>
#include <utility>

namespace engine {

namespace tweening {

/// The value at eased progress e between a and b, shifted by `increment` whole changes (the
/// loops of an incremental tween). Overshooting eases give e outside [0, 1].
template <class T>
T Interpolate(const T& a, const T& b, float e, int increment) {
  const T change = b - a;
  const T from = a + change * static_cast<float>(increment);
  return from + change * e;
}

inline int Interpolate(const int& a, const int& b, float e, int increment) {
  const float change = static_cast<float>(b - a);
  return Mathf::RoundToInt(static_cast<float>(a) + change * (static_cast<float>(increment) + e));
}

inline Quaternion Interpolate(const Quaternion& a, const Quaternion& b, float e, int /*increment*/) {
  return Quaternion::SlerpUnclamped(a, b, e);
}

}  // namespace tweening

/// A tween of one value of type T (float, int, Vector2, Vector3, Color, Quaternion) written
/// through a setter, from a start value (read through the getter when the delay has passed,
/// unless given) to an end value.
template <class T>
class ValueTween : public TweenCore {
 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(std::move(end)) {}

  /// Starts from this value instead of the current one, showing it at once.
  void SetStart(T start) {
    start_ = std::move(start);
    hasStart_ = true;
    setter_(start_);
  }
  /// Runs from the end value back to the current one, showing the end value at once.
  void SwapEnds() override {
    T current = getter_();
    SetStart(end_);
    end_ = std::move(current);
  }
  /// Computes the end value when the tween begins (for ends that depend on the scene then).
  void SetEndAtBegin(std::function<T()> endAtBegin) { endAtBegin_ = std::move(endAtBegin); }

 protected:
  void Begin() override {
    if (!hasStart_) start_ = getter_();
    if (endAtBegin_) end_ = endAtBegin_();
  }
  void ApplyProgress(float e, int loop) override { setter_(tweening::Interpolate(start_, end_, e, loop)); }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  std::function<T()> endAtBegin_;
  T start_{};
  T end_;
  bool hasStart_ = false;
};

}  // namespace engine
