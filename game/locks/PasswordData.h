#pragma once

#include "game/locks/TouchPassRotate.h"

#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Animator;
class Fields;
}  // namespace engine

namespace game {

/// One wheel of a combination lock: its lamp, its touch widget and whether it counts as open.
struct PasswordData {
  /// Declares the serialised fields.
  static void DeclareFields(engine::Fields& f);

  /// The wheel's lamp; its bool "b_Open" follows whether the wheel is open.
  engine::Ref<engine::Animator> an_ShowLigth;
  /// The wheel's touch widget.
  engine::Ref<TouchPassRotate> sTouchPassRotate;
  /// The wheel counts as open.
  bool b_Unlocked = false;
  /// The wheel's correct digit.
  int i_UnLockPassword = 0;
  /// Seconds the correct digit has been set.
  float f_UnlockTime = 0.0f;
  /// The hint text.
  std::string s_Tips;
};

}  // namespace game
