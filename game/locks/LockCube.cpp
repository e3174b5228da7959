/*
 * Connects a TouchCube puzzle to the lock: the puzzle's ED_OnActivateAll leads through
 * OnActivateAll to OnUnlock.
 */
#include "game/locks/LockCube.h"

#include "game/sound/SampleSound2D.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void LockCube::DeclareFields(engine::Fields& f) {
  LockControl::DeclareFields(f);
  f.Add("sTouchCube", &LockCube::sTouchCube);
}

void LockCube::StartLock() {
  TouchCube* puzzle = sTouchCube.get();
  if (puzzle == nullptr) {
    engine::Log::Error("LockCube \"{}\": sTouchCube is not set", gameObject()->name());
    return;
  }
  // Subscribed before the board is built, so an event raised during InitRotation would already be
  // heard.
  puzzle->ED_OnActivateAll.Subscribe(this, &LockCube::OnActivateAll);
  puzzle->InitRotation(temp_Map);
}

void LockCube::TouchUnLock(bool relieve) {
  if (TouchCube* puzzle = sTouchCube.get()) puzzle->b_RelieveTouch = relieve;
}

void LockCube::OnActivateAll() {
  // OnUnlock ignores repeats by itself; this check keeps the sound from repeating.
  if (b_Unlocked) return;
  SampleSound2D::PlayEffect("Correct");
  OnUnlock();
}

}  // namespace game
