#pragma once

#include "game/dev/LockPlayer.h"
#include "game/dev/StillPoint.h"

#include "engine/core/Ref.h"

#include <cstddef>
#include <vector>

namespace game {

class ItemCube;
class TouchCube;

/// Solves a cube-path lock: finds a path from the start cube through every visible cube along
/// the neighbour links the puzzle itself follows, presses on the start cube, slides the finger
/// over each next cube in a few moves, and lifts on the last one.
class CubePlayer : public LockPlayer {
 public:
  /// Finger moves from one cube's centre to the next one's.
  static constexpr int kMovesPerCube = 3;
  /// Frames the start cube must stand still before the press.
  static constexpr int kStillFrames = 10;

  bool Play(PlayerHands& hands) override;
  const char* Kind() const override { return "cube"; }

  /// A path from the start cube through every visible cube, each the up, down, left or right
  /// neighbour of the one before, found depth first; empty when the board has none.
  static std::vector<ItemCube*> SolvingPath(const TouchCube& puzzle);

 private:
  static TouchCube* FindActive();
  void Press(PlayerHands& hands, TouchCube& puzzle);
  void Slide(PlayerHands& hands);
  void Lift(PlayerHands& hands);

  engine::Ref<TouchCube> puzzle_;
  bool pressed_ = false;
  StillPoint still_{kStillFrames};
  std::vector<engine::Ref<ItemCube>> path_;
  /// The cube of the path the finger is sliding onto.
  std::size_t next_ = 0;
  /// Moves made toward it.
  int moves_ = 0;
};

}  // namespace game
