/*
 * Counts calls in a row with little movement on both axes; a larger jump restarts it.
 */
#include "game/dev/StillPoint.h"

#include <cmath>

namespace game {

bool StillPoint::Still(engine::Vector2 point) {
  const bool still = std::fabs(point.x - last_.x) < kTolerance && std::fabs(point.y - last_.y) < kTolerance;
  last_ = point;
  still_ = still ? still_ + 1 : 0;
  return still_ >= frames_;
}

}  // namespace game
