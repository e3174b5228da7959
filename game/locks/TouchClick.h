#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventDelegates.h"
#include "engine/core/Ref.h"

namespace engine {
class Fields;
class Transform;
}  // namespace engine

namespace game {

/// The touch target of the tap lock: a tap counts when the press is under way and the release
/// ends on the target object, as the ray from the main camera through the pointer sees it.
class TouchClick : public engine::Component {
 public:
  /// How far the ray through the pointer reaches.
  static constexpr float kRayLength = 16384.0f;

  /// Declares the serialised fields.
  static void DeclareFields(engine::Fields& f);

  /// Follows the primary pointer while touches are taken.
  void Update() override;

  /// Touches are ignored while true.
  bool b_RelieveTouch = true;
  /// The object that must be hit for a tap to count.
  engine::Ref<engine::Transform> t_TouchChunkn;
  /// Raised for each valid tap.
  engine::ED_Void ED_OnTouchValid;
  /// A press is under way that may complete a tap.
  bool b_IsTouch = false;

 private:
  bool PointerHitsTarget() const;
};

}  // namespace game
