#pragma once

#include "game/locks/LockCube.h"

namespace game {

/// A cube-path lock that plays the board already built on its puzzle instead of drawing a saved
/// layout at random: the layout editor's test run of the board being edited.
class LayoutTrialLock : public LockCube {
 public:
  /// Listens for the solved puzzle, takes the built board and lets the finger draw.
  void StartLock() override;
  /// Stops listening and takes the finger away from the puzzle.
  void OnDestroy() override;
};

}  // namespace game
