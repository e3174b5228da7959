/*
 * Sorts a curve's keys by time once, then finds a value by searching for the two keys around the
 * requested time and blending between them.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <utility>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float t, bool stepped) const {
  if (keys_.empty()) return 0.0f;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // The ends are handled above, so a time between the first and last key has a key on both sides.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                     [](float time, const Keyframe& key) { return time < key.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  if (stepped || a.interpolation == KeyInterpolation::Constant || span <= 0.0f) return a.value;
  const float s = (t - a.time) / span;
  if (a.interpolation == KeyInterpolation::Linear) return a.value + (b.value - a.value) * s;
  // Cubic Hermite with the tangents scaled from per second to per segment.
  const float s2 = s * s;
  const float s3 = s2 * s;
  // With keys (0, 0) and (2, 4), flat tangents and t = 1, s is 0.5, both values weigh 0.5 and the
  // result is 2.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * a.outTangent * span +
         (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * b.inTangent * span;
}

}  // namespace engine
