/*
 * Walks a transform along a chain of straight segments by path length, so that segments of unequal
 * length are crossed at the same speed. Begin measures the path once; ApplyProgress then turns
 * eased progress into a distance, places the transform and reports the waypoints.
 */
#include "engine/tween/PathTween.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <utility>

namespace engine {

PathTween::PathTween(Transform* transform, std::vector<Vector3> points, bool local)
    : transform_(transform), points_(std::move(points)), local_(local) {}

void PathTween::Begin() {
  // The start is read here and not in the constructor, since the transform may move before the
  // tween begins. Inserting it in front gives the start index 0.
  points_.insert(points_.begin(), local_ ? transform_->localPosition() : transform_->position());
  distances_.assign(points_.size(), 0.0f);
  for (std::size_t i = 1; i < points_.size(); ++i) {
    distances_[i] = distances_[i - 1] + Vector3::Distance(points_[i - 1], points_[i]);
  }
}

void PathTween::Place(const Vector3& position) const {
  if (local_) {
    transform_->SetLocalPosition(position);
  } else {
    transform_->SetPosition(position);
  }
}

int PathTween::WaypointAt(float distance) const {
  // Taking the last entry not beyond distance steps over coincident points: with lengths 0, 3, 3,
  // 5 a distance of 3 gives waypoint 2.
  const auto after = std::upper_bound(distances_.begin(), distances_.end(), distance);
  return static_cast<int>(after - distances_.begin()) - 1;
}

void PathTween::ApplyProgress(float e, int /*loop*/) {
  const float total = distances_.back();
  const bool atEnd = e >= 1.0f;
  // Clamping holds the object at the path's ends while an ease overshoots. With lengths 0, 3, 7
  // and e = 0.5 the distance is 3.5, which is 0.125 of the way along the second segment.
  const float distance = Mathf::Clamp(e, 0.0f, 1.0f) * total;
  const int reached = atEnd ? static_cast<int>(points_.size()) - 1 : std::max(0, WaypointAt(distance));
  if (atEnd || reached + 1 >= static_cast<int>(points_.size())) {
    Place(points_.back());
  } else {
    const float segment = distances_[reached + 1] - distances_[reached];
    const float t = segment > 0.0f ? (distance - distances_[reached]) / segment : 1.0f;
    Place(Vector3::LerpUnclamped(points_[reached], points_[reached + 1], t));
  }
  // Going forward, each waypoint passed this frame is reported in order; going back (a restart
  // or a yoyo loop), only the one now reached.
  const int first = reached > lastWaypoint_ ? lastWaypoint_ + 1 : reached;
  if (reached == lastWaypoint_) return;
  lastWaypoint_ = reached;
  for (int index = first; index <= reached; ++index) {
    if (onWaypointChange_) onWaypointChange_(index);
    // A callback may kill the tween, and then the remaining waypoints are not reported.
    if (killed()) return;
  }
}

}  // namespace engine
