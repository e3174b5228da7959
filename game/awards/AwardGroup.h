#pragma once

#include "game/awards/AwardEarnings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

/// One display stand of the hall: the object a tap hits, the point its panel's marker follows and
/// its exhibits.
struct AwardGroup {
  /// The group object's name, "group_" and a number running through the hall.
  std::string s_GroupName;
  /// The group object, carrying the collider that taps hit.
  engine::Ref<engine::GameObject> go_Group;
  /// The point the group panel's marker follows.
  engine::Ref<engine::Transform> tran_Group_Target;
  /// Its exhibits in order.
  std::vector<std::shared_ptr<AwardEarnings>> lis_AwardData;
  /// At least one of its exhibits is unlocked.
  bool b_HasUnlock = false;
};

}  // namespace game
