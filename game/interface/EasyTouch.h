#pragma once

#include "game/interface/UIEvent.h"
#include "game/ui/EffectWidget.h"

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace game {

/// A joystick area: it listens to the drags of the pointer-event relay on its object, records
/// where a drag starts (in its parent's local space) and logs the drag positions.
class EasyTouch : public EffectWidget {
 public:
  static void DeclareFields(engine::Fields& f);

  /// Finds the UI root canvas and the relay (adding one when the object has none) and listens to
  /// its drags.
  void SuperOnAwake() override;
  void SuperOnStart() override {}

  /// A screen point in the local space of the transform's parent, through the UI root canvas.
  engine::Vector2 PositionConvert(engine::Transform* target, engine::Vector2 screenPoint);

  /// The UI root canvas.
  engine::Ref<engine::Canvas> TheCanvas;
  /// The joystick's area.
  engine::Ref<engine::RectTransform> Rect_Area;
  /// The joystick's knob.
  engine::Ref<engine::RectTransform> Rect_Rocker;
  /// The pointer-event relay on the same object.
  engine::Ref<game::UIEvent> UIEvent;
  /// Where the last drag started, in the parent's local space.
  engine::Vector2 StartPos;

 private:
  void OnBeginDrag(engine::PointerEventData& data);
  void OnDrag(engine::PointerEventData& data);
  void OnEndDrag(engine::PointerEventData& data);
};

}  // namespace game
