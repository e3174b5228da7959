#pragma once

#include "engine/math/Vector3.h"
#include "engine/tween/TweenCore.h"

#include <vector>

namespace engine {

class Transform;

/// Moves a transform at even speed along straight lines from where it stands through a list of
/// points, reporting each waypoint it reaches (0 is the starting point, i the i-th point given).
class PathTween : public TweenCore {
 public:
  /// A path through points, in world space or, when local, in the parent's space.
  PathTween(Transform* transform, std::vector<Vector3> points, bool local);

 protected:
  void Begin() override;
  void ApplyProgress(float e, int loop) override;

 private:
  void Place(const Vector3& position) const;
  /// The waypoint at or last passed at distance along the path.
  int WaypointAt(float distance) const;

  Transform* transform_;
  std::vector<Vector3> points_;
  std::vector<float> distances_;  ///< Path length from the start to each point.
  bool local_;
  int lastWaypoint_ = -1;
};

}  // namespace engine
