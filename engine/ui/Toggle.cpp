/*
 * Keeps an on/off value and its check graphic in step: Start, SetGraphic and each change of value
 * all go through ShowGraphic.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Toggle::DeclareFields(Fields& f) {
  Selectable::DeclareFields(f);
  f.Add("isOn", &Toggle::isOn_).Add("graphic", &Toggle::graphic_);
}

void Toggle::SetIsOn(bool on, bool notify) {
  // Setting the current value again raises no event, so a listener may write the same value back
  // without looping.
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* check = graphic_.get()) check->SetEnabled(isOn_);
}

void Toggle::Start() { ShowGraphic(); }

void Toggle::OnPointerClick(PointerEventData& data) {
  if (!isActiveAndEnabled() || !IsInteractable() || data.button != 0) return;
  SetIsOn(!isOn_);
}

}  // namespace engine
