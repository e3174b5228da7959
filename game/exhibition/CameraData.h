#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <string>
#include <vector>

namespace game {

/// The viewpoints of one hall area: where the camera stands before it, and the close-ups of its
/// three groups in order.
struct CameraData {
  /// "area_" followed by the area's number (index + 1).
  std::string s_CameraName;
  /// The area viewpoint.
  engine::Ref<engine::Transform> mainCamera;
  /// The group viewpoints.
  std::vector<engine::Ref<engine::Transform>> lis_GroupCamera;
};

}  // namespace game
