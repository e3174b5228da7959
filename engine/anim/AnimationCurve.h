#pragma once

#include <vector>

namespace engine {

/// How a curve runs from one key to the next.
enum class KeyInterpolation {
  Linear,    ///< A straight line to the next key.
  Constant,  ///< Holds the key's value until the next key.
  Smooth,    ///< A cubic through both keys with the keys' tangents (slopes per second).
};

/// One key of a curve.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   ///< Slope arriving at this key (Smooth segments).
  float outTangent = 0.0f;  ///< Slope leaving this key (Smooth segments).
  KeyInterpolation interpolation = KeyInterpolation::Linear;  ///< Of the segment that starts here.

  friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

/// A value over time given by keys sorted by time; before the first key it holds the first
/// value, after the last key the last value.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// A curve of these keys (sorted here by time).
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// The value at time t; with stepped, every segment holds its first key's value.
  float Evaluate(float t, bool stepped = false) const;
  /// The keys, sorted by time.
  const std::vector<Keyframe>& keys() const { return keys_; }
  /// The time of the last key (0 without keys).
  float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
