/*
 * Sound and vibration hang on the animator entering the state, so ItemCube only sets bools and
 * plays neither.
 */
#include "game/locks/ItemCubeDoActivateSound.h"

#include "game/platform/Haptics.h"
#include "game/sound/SampleSound2D.h"

namespace game {

void ItemCubeDoActivateSound::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) {
  SampleSound2D::PlayEffect("Activation");
  Haptics::Impact(TapticImpactType::Light);
}

}  // namespace game
