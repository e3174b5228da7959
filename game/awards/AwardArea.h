#pragma once

#include "game/awards/AwardGroup.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <string>
#include <vector>

namespace game {

class GroupHUD;

/// One area of the hall: its groups, the point its earnings bubble follows and the bubble.
struct AwardArea {
  /// "area_" followed by the area's index from 0.
  std::string s_AreaName;
  /// At least one exhibit of the area is unlocked.
  bool b_HasAreaUnlock = false;
  /// Every exhibit of the area is unlocked.
  bool b_CollectAll = false;
  /// The area's earnings bubble, or none.
  engine::Ref<GroupHUD> sGroupHUD;
  /// The point the bubble follows on screen.
  engine::Ref<engine::Transform> tran_Area_Target;
  /// Its groups in order.
  std::vector<AwardGroup> lis_AwardGroup;
};

}  // namespace game
