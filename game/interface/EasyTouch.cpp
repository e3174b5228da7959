/*
 * Listens to the drag events of the relay on its own object and converts the point where a drag
 * begins into the local space of its parent. SuperOnAwake makes the subscriptions, so no drag is
 * seen before it has run. Moving and ending a drag leave StartPos as it was.
 */
#include "game/interface/EasyTouch.h"

#include "game/interface/UiPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {
namespace {

void LogPointer(const char* what, const engine::PointerEventData& data) {
  engine::Log::Error("{}: ({}, {})", what, data.position.x, data.position.y);
}

}  // namespace

void EasyTouch::DeclareFields(engine::Fields& f) {
  f.Add("Rect_Area", &EasyTouch::Rect_Area).Add("Rect_Rocker", &EasyTouch::Rect_Rocker);
}

void EasyTouch::SuperOnAwake() {
  TheCanvas = UiPoint::RootCanvas();
  UIEvent = GetComponent<game::UIEvent>();
  if (!UIEvent) UIEvent = gameObject()->AddComponent<game::UIEvent>();
  UIEvent->ED_OnBeginDrag.Subscribe(this, &EasyTouch::OnBeginDrag);
  UIEvent->ED_OnDrag.Subscribe(this, &EasyTouch::OnDrag);
  UIEvent->ED_OnEndDrag.Subscribe(this, &EasyTouch::OnEndDrag);
}

engine::Vector2 EasyTouch::PositionConvert(engine::Transform* target, engine::Vector2 screenPoint) {
  // The lookup is repeated while no canvas is held, so a root canvas that was absent at awake can
  // still be found. A null target passes a null parent on to the conversion.
  if (!TheCanvas) TheCanvas = UiPoint::RootCanvas();
  return UiPoint::ScreenToLocal(TheCanvas.get(), target != nullptr ? target->parent() : nullptr, screenPoint);
}

void EasyTouch::OnBeginDrag(engine::PointerEventData& data) {
  LogPointer("OnBeginDrag", data);
  StartPos = PositionConvert(transform(), data.position);
}

void EasyTouch::OnDrag(engine::PointerEventData& data) { LogPointer("OnDrag", data); }

void EasyTouch::OnEndDrag(engine::PointerEventData& data) { LogPointer("OnEndDrag", data); }

}  // namespace game
