#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventDelegates.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace game {

/// Relays the pointer events the UI delivers to its object as events other components subscribe
/// to, so that a widget can react to drags without being the handler itself.
class UIEvent : public engine::Component,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler,
                public engine::IPointerClickHandler,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler {
 public:
  /// The signature of every relayed event.
  using PointerEvent = engine::ED_1Param<engine::PointerEventData&>;

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnPointerClick(engine::PointerEventData& data) override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

  /// A pointer went down on the object.
  PointerEvent ED_OnPointerDown;
  /// The pointer pressed on the object was lifted.
  PointerEvent ED_OnPointerUp;
  /// The object was clicked.
  PointerEvent ED_OnPointerClick;
  /// A drag began on the object.
  PointerEvent ED_OnBeginDrag;
  /// A drag that began on the object moved.
  PointerEvent ED_OnDrag;
  /// A drag that began on the object ended.
  PointerEvent ED_OnEndDrag;
};

}  // namespace game
