#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
class Fields;
}

namespace game {

/// A follow camera: after every frame's updates it eases toward a point above and behind its
/// target (a height, a distance and an angle about the vertical axis) and looks at the target.
class CameraMove : public engine::Component {
 public:
  static void DeclareFields(engine::Fields& f);

  /// Places itself at once and looks at the target.
  void Start() override;
  void LateUpdate() override;

  /// Jumps to the first place: the offset (Distance, 0, 0) turned by Angle, Height above.
  void Reach();

  engine::Ref<engine::Transform> Target;
  /// The followed point in the target's space.
  engine::Vector3 TargetOffset;
  float Height = 8;
  float MinHeight = 0;
  float MaxHeight = 10;
  float Distance = 12;
  float MinDistance = 0;
  float MaxDistance = 12;
  /// Degrees about the vertical axis.
  float Angle = 0;
  bool OpenSmooth = true;
  /// Share of the way covered per second.
  float SmoothFactor = 1;
  /// The point looked at, easing toward the followed point.
  engine::Vector3 mLastTargetPos;

 private:
  engine::Vector3 FollowedPoint() const;
};

}  // namespace game
