/*
 * Raises onClick for a click with button 0 on an active, interactable control.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& data) {
  if (!isActiveAndEnabled() || !IsInteractable() || data.button != 0) return;
  onClick.Invoke();
}

}  // namespace engine
