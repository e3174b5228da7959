#pragma once

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/core/Asset.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// One animated property of a clip: a channel of a bound property on the object at a path
/// below the animator's object ("" is the object itself, "Door/Hinge" a descendant).
struct ClipCurve {
  std::string path;
  std::string type;      ///< "Transform", "GameObject", or a component type the UI registers.
  std::string property;  ///< "localPosition.x", "active", "color.a"...
  ResolvedBinding binding;
  AnimationCurve curve;
  int sample = 0;  ///< Index of this curve's value among the clip's samples (see Sample).
};

/// An animation: curves over properties and events in time, a length and whether it loops.
/// Clips are shared assets: events added at run time are seen by every animator playing the clip
/// until they are removed.
class AnimationClip : public Asset {
 public:
  /// The clip's name (from its file unless the file names it).
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// Seconds of one pass.
  float length() const { return length_; }
  void SetLength(float seconds) { length_ = seconds > 0.0f ? seconds : 0.0f; }
  /// True when the clip starts again after its end.
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  /// The curves.
  const std::vector<ClipCurve>& curves() const { return curves_; }
  /// Adds a curve; false (with an error naming the property) when no binding is registered for
  /// the type and property.
  bool AddCurve(std::string path, std::string type, std::string property, AnimationCurve curve);
  /// How many different ways of sampling the curves the clip has (the same keys, stepped or not
  /// are one): a figure whose parts move alike evaluates each motion once per frame.
  int sampleCount() const { return static_cast<int>(samples_.size()); }
  /// Every sample's value at time t, indexed by ClipCurve::sample.
  void Sample(float t, std::vector<float>& values) const;

  /// The events, in time order (events of equal time in the order they were added).
  const std::vector<AnimationEvent>& events() const { return events_; }
  /// Adds an event after those of the same or earlier time.
  void AddEvent(AnimationEvent event);
  /// Removes every event equal to this one; returns how many.
  int RemoveEvent(const AnimationEvent& event);
  /// Removes every event for which pred holds, keeping the others in order; returns how many.
  int RemoveEventsIf(const std::function<bool(const AnimationEvent&)>& pred);
  /// Replaces all events (sorted here by time, keeping the given order among equal times).
  void SetEvents(std::vector<AnimationEvent> events);

 private:
  std::string name_;
  float length_ = 0.0f;
  bool loop_ = false;
  std::vector<ClipCurve> curves_;
  std::vector<int> samples_;  ///< For each sample, the first curve that has it.
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
