#pragma once

#include "game/numbers/LargeNumberController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>

namespace game {

class AwardHUD;

/// One exhibit of the hall: the object named after its treasure's model, its treasure row's key,
/// its animator and floating label, and its earnings.
struct AwardEarnings {
  /// The exhibit object's name, the treasure's AwardModel.
  std::string s_AwardName;
  /// Key of its treasure row; empty when no row has the model.
  std::string s_AwardTempKey;
  /// The exhibit object.
  engine::Ref<engine::GameObject> go_Award;
  /// The exhibit's animator.
  engine::Ref<engine::Animator> an_Award;
  /// Its floating label, while it is unlocked.
  engine::Ref<AwardHUD> sAwardHUD;
  /// The treasure's base earnings per second.
  LargeNumber lis_Earnings;
  /// Its earnings per second at its award level, filled when the hall opens.
  LargeNumber lis_RealTimeEarnings;
};

}  // namespace game
