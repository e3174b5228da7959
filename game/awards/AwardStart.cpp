/*
 * Entering the state only reads the seen mark, so the trigger fires on each entry until a
 * preference under that object's name exists.
 */
#include "game/awards/AwardStart.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/services/PlayerPrefs.h"

namespace game {

void AwardStart::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  if (!engine::PlayerPrefs::HasKey(SeenKeyPrefix + animator.gameObject()->name())) animator.SetTrigger(NewTrigger);
}

}  // namespace game
