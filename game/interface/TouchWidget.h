#pragma once

#include "game/ui/EffectWidget.h"

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace game {

/// A touch area with a sight: a screen point that starts at the screen centre and moves with the
/// finger (or is the finger itself), reported to subclasses on touch-down, on drag, every physics
/// step while held and on touch-up, both in screen pixels and in the area's local space. A touch
/// counts only when the widget is the one UI element under the finger.
class TouchWidget : public EffectWidget,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IDragHandler {
 public:
  static void DeclareFields(engine::Fields& f);

  /// Takes the UI root "Canvas" and its own rectangle.
  void SuperOnAwake() override;
  void SuperOnStart() override {}
  /// Reports the sight while a touch is held.
  void FixedUpdate() override;

  /// Starts a touch when the widget is alone under the pointer.
  void OnPointerDown(engine::PointerEventData& data) override;
  /// Ends the held touch.
  void OnPointerUp(engine::PointerEventData& data) override;
  /// Moves the sight with the held touch.
  void OnDrag(engine::PointerEventData& data) override;

  /// A touch began; position is the sight in screen pixels, uiPos the same in the area's space.
  virtual void OnTouchDown(engine::Vector2 position, engine::Vector2 uiPos);
  /// The sight moved, in the area's space.
  virtual void OnTouchDrag(engine::Vector2 uiPos);
  /// The touch ended.
  virtual void OnTouchUp(engine::Vector2 position, engine::Vector2 uiPos);
  /// Every physics step while the touch is held.
  virtual void OnUpdatePointer(engine::Vector2 position, engine::Vector2 uiPos);

  /// Ends the touch as a touch-up would.
  void ResetSights();
  /// A screen point in the rectangle's local space, through the UI root canvas.
  engine::Vector2 PositionConvert(engine::RectTransform* rect, engine::Vector2 screenPoint);

  /// Vibrate on touch-down.
  bool b_NeedVibrateEffect = false;
  /// The sight starts at the screen centre and moves by the finger's movement; false: the sight
  /// is the finger.
  bool IsBeginPointerForCenter = true;
  /// A touch is held.
  bool IsMoustDown = false;
  /// The sight, in screen pixels.
  engine::Vector2 StartScreenPoint;
  /// The finger at the last event, in screen pixels.
  engine::Vector2 OldScreenPoint;
  /// The UI root canvas, for coordinate conversion.
  engine::Ref<engine::Canvas> TheCanvas;
  /// The area in whose local space positions are reported.
  engine::Ref<engine::RectTransform> rectTransform;

 private:
  engine::Canvas* FindCanvas();
  engine::Vector2 LocalSight();
};

}  // namespace game
