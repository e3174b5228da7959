#pragma once

#include "game/ui/EffectWidget.h"

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>

namespace game {

/// A panel element that follows a point of the 3D scene on screen (a bubble over a visitor, a
/// label over an exhibit). Its anchors are expected at the canvas's lower-left corner, so that
/// its anchored position is in canvas units from there. While the target's object is inactive
/// its children are hidden; showing them again is the subclass's business.
class UIHUD : public EffectWidget {
 public:
  static void DeclareFields(engine::Fields& f);

  /// Takes its own rectangle and the rectangle of the UI root "Canvas".
  void SuperOnAwake() override;
  void SuperOnStart() override {}
  /// One follow step for Tager.
  void FixedUpdate() override;

  /// One follow step toward a scene point: glides toward it while its object is active, hides
  /// the children while it is not.
  void HUDFollow(engine::Transform* target);
  /// Puts the element on Tager's place at once, as where it appears (nothing while Tager's
  /// object is inactive).
  void PlaceAtTager();

  /// The scene point to follow; none disables following.
  engine::Ref<engine::Transform> Tager;
  /// The element's own rectangle.
  engine::Ref<engine::RectTransform> Rect_HUDUI;
  /// The rectangle of the UI root "Canvas".
  engine::Ref<engine::RectTransform> sCanvas;
  /// The target position in canvas units.
  engine::Vector2 ObjPos;

 private:
  // Everything a follow step reads: while all of it holds and the element still sits where the
  // last step left it, having moved it no more, the next step would write the same place again.
  struct FollowInputs {
    const engine::Transform* target = nullptr;
    std::uint32_t targetVersion = 0;
    const engine::Camera* camera = nullptr;
    std::uint32_t cameraVersion = 0;
    engine::Camera::ProjectionInputs projection;
    engine::Rect cameraRect;
    int screenWidth = 0;
    int screenHeight = 0;
    engine::Rect canvas;
    float step = 0.0f;
    friend bool operator==(const FollowInputs&, const FollowInputs&) = default;
  };
  FollowInputs ReadFollowInputs(const engine::Transform& target, float step) const;

  void HideChildren();
  /// Sets ObjPos to the target's place on the canvas; false when it has none.
  bool Project(const engine::Transform& target);

  FollowInputs followed_;
  engine::Vector2 settledAt_;
  bool settled_ = false;
};

}  // namespace game
