/*
 * Builds up a clip's curves and events and evaluates the curves at a given time. AddCurve resolves
 * a curve's binding first, then gives the curve a sample index that it shares with earlier curves
 * of equal motion. Sample evaluates one curve per index, so a caller looks up its curve's value by
 * that index. The event methods keep the list sorted by time.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace engine {

bool AnimationClip::AddCurve(std::string path, std::string type, std::string property, AnimationCurve curve) {
  const ResolvedBinding binding = AnimationBindings::Resolve(type, property);
  if (binding.binding == nullptr) {
    Log::Error("clip '{}': no animatable property '{}' of '{}'", name_, property, type);
    return false;
  }
  // Stepping is part of the match because equal keys can still give different values: linear keys
  // (0, 0) and (1, 1) at 0.5 give 0 stepped and 0.5 otherwise.
  const auto alike = [&](int index) {
    const ClipCurve& other = curves_[static_cast<std::size_t>(index)];
    return other.binding.binding->stepped == binding.binding->stepped && other.curve.keys() == curve.keys();
  };
  const auto found = std::find_if(samples_.begin(), samples_.end(), alike);
  const int sample = static_cast<int>(found - samples_.begin());
  // Runs before the curve is appended, so curves_.size() is the index the new curve is about to
  // get.
  if (found == samples_.end()) samples_.push_back(static_cast<int>(curves_.size()));
  curves_.push_back({std::move(path), std::move(type), std::move(property), binding, std::move(curve), sample});
  return true;
}

void AnimationClip::Sample(float t, std::vector<float>& values) const {
  values.resize(samples_.size());
  for (std::size_t s = 0; s < samples_.size(); ++s) {
    const ClipCurve& curve = curves_[static_cast<std::size_t>(samples_[s])];
    values[s] = curve.curve.Evaluate(t, curve.binding.binding->stepped);
  }
}

void AnimationClip::AddEvent(AnimationEvent event) {
  const auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                                   [](float time, const AnimationEvent& e) { return time < e.time; });
  events_.insert(at, std::move(event));
}

int AnimationClip::RemoveEvent(const AnimationEvent& event) {
  return RemoveEventsIf([&](const AnimationEvent& e) { return e == event; });
}

int AnimationClip::RemoveEventsIf(const std::function<bool(const AnimationEvent&)>& pred) {
  return static_cast<int>(std::erase_if(events_, pred));
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
  events_ = std::move(events);
  std::stable_sort(events_.begin(), events_.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

}  // namespace engine
