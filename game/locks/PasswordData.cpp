/*
 * Makes only a wheel's lamp and touch widget serialisable; its other fields stay runtime state.
 */
#include "game/locks/PasswordData.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"

namespace game {

void PasswordData::DeclareFields(engine::Fields& f) {
  f.Add("an_ShowLigth", &PasswordData::an_ShowLigth).Add("sTouchPassRotate", &PasswordData::sTouchPassRotate);
}

}  // namespace game
