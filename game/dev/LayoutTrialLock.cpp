/*
 * Plays a test run on the puzzle's existing board: StartLock subscribes before it counts the cubes
 * and lets the finger in, and OnDestroy unsubscribes the same pair, both doing nothing without a
 * puzzle.
 */
#include "game/dev/LayoutTrialLock.h"

namespace game {

void LayoutTrialLock::StartLock() {
  TouchCube* puzzle = sTouchCube.get();
  if (puzzle == nullptr) return;
  puzzle->ED_OnActivateAll.Subscribe(static_cast<LockCube*>(this), &LockCube::OnActivateAll);
  puzzle->CountItemCubes();
  TouchUnLock(false);
}

void LayoutTrialLock::OnDestroy() {
  TouchCube* puzzle = sTouchCube.get();
  if (puzzle == nullptr) return;
  puzzle->ED_OnActivateAll.Unsubscribe(static_cast<LockCube*>(this), &LockCube::OnActivateAll);
  puzzle->StopAllRoutines();
  puzzle->lis_ActivateItemCube.clear();
  puzzle->b_IsTouch = false;
  TouchUnLock(true);
}

}  // namespace game
