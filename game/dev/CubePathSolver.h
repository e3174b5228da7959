#pragma once

#include <string>
#include <vector>

namespace game {

class LayoutGroup;

/// What a built cube board allows: a stroke from the start cube through every visible cube, or
/// the reason there is none.
struct CubePathCheck {
  /// Cube indices of one solving stroke, start cube first; empty when there is none.
  std::vector<int> path;
  /// Visible cells that no stroke from the start cube can reach at all.
  std::vector<int> unreachable;
  /// Why the board cannot be solved; empty when it can.
  std::string problem;
};

/// Finds a one-stroke path over a board exactly as the lock built it: visible cubes only, along
/// the up, down, left and right links the puzzle follows.
class CubePathSolver {
 public:
  /// The text of every refusal.
  static constexpr const char* kNoPath = "no path through every cube from the start";

  /// Checks the board of group, starting from its start cube.
  static CubePathCheck Check(const LayoutGroup& group);
};

}  // namespace game
