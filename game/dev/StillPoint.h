#pragma once

#include "engine/math/Vector2.h"

namespace game {

/// Tells when something on screen has come to rest: fed the point where it shows once a frame,
/// it answers true once the point has stayed put for a number of frames in a row. A safe drops
/// in and the level camera moves between locks, so a finger waits for this before it presses.
class StillPoint {
 public:
  /// Pixels the point may move in a frame and still count as standing still.
  static constexpr float kTolerance = 0.5f;

  explicit StillPoint(int frames) : frames_(frames) {}

  /// Takes this frame's point; true when it has stood still for the frames asked.
  bool Still(engine::Vector2 point);
  /// Forgets the frames counted so far.
  void Reset() { still_ = 0; }

 private:
  int frames_;
  int still_ = 0;
  engine::Vector2 last_;
};

}  // namespace game
