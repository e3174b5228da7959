#pragma once

#include "game/locks/LockControl.h"
#include "game/locks/TouchCube.h"

#include "engine/core/Ref.h"

namespace engine {
class Fields;
}

namespace game {

/// The cube-path lock: a one-stroke puzzle over a grid of cubes that opens once the player has
/// drawn a path through every visible cube from the start cube.
class LockCube : public LockControl {
 public:
  /// Declares the serialised fields.
  static void DeclareFields(engine::Fields& f);

  /// Listens for the solved puzzle and builds a board.
  void StartLock() override;
  /// Passes the touch switch to the puzzle.
  void TouchUnLock(bool relieve) override;

  /// The puzzle is solved: opens the lock once.
  void OnActivateAll();

  /// The puzzle's touch logic.
  engine::Ref<TouchCube> sTouchCube;
};

}  // namespace game
