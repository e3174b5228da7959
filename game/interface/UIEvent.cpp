/*
 * Passes each pointer callback on to the matching public event with the same PointerEventData
 * reference, so subscribers work on the very object the event system handed over; nothing is kept
 * between calls.
 */
#include "game/interface/UIEvent.h"

namespace game {

void UIEvent::OnPointerDown(engine::PointerEventData& data) { ED_OnPointerDown.Raise(data); }

void UIEvent::OnPointerUp(engine::PointerEventData& data) { ED_OnPointerUp.Raise(data); }

void UIEvent::OnPointerClick(engine::PointerEventData& data) { ED_OnPointerClick.Raise(data); }

void UIEvent::OnBeginDrag(engine::PointerEventData& data) { ED_OnBeginDrag.Raise(data); }

void UIEvent::OnDrag(engine::PointerEventData& data) { ED_OnDrag.Raise(data); }

void UIEvent::OnEndDrag(engine::PointerEventData& data) { ED_OnEndDrag.Raise(data); }

}  // namespace game
