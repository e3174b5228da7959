#pragma once

namespace game {

/// Smooth gradient noise on the plane, for the lock feedback traces: continuous in x and y,
/// values from 0 to 1, 0.5 on every whole-number lattice point.
class PerlinNoise {
 public:
  /// The noise at (x, y).
  static float Noise(float x, float y);
};

}  // namespace game
