#include "game/dev/TapPlayer.h"

#include "game/dev/PlayerHands.h"
#include "game/locks/LockClick.h"
#include "game/locks/TouchClick.h"
#include "game/ui/Singleton.h"

#include "engine/core/Transform.h"

namespace game {

namespace {

TouchClick* FindActiveTarget() {
  for (LockClick* lock : FindLoadedComponents<LockClick>()) {
    TouchClick* widget = lock->sTouchClick.get();
    if (widget != nullptr && !widget->b_RelieveTouch && !lock->b_Unlocked && widget->t_TouchChunkn) return widget;
  }
  return nullptr;
}

}  // namespace

bool TapPlayer::Play(PlayerHands& hands) {
  TouchClick* target = FindActiveTarget();
  if (target == nullptr) return false;
  if (wait_ > 0) {
    --wait_;
    return true;
  }
  // The safe drops in under the level's buttons: a finger waits until it can reach the target.
  if (hands.TapWorld(target->t_TouchChunkn->position(), target->t_TouchChunkn->gameObject())) wait_ = kFramesBetweenTaps;
  return true;
}

}  // namespace game
