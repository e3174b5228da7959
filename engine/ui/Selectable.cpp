/*
 * Shows a control's state as a tint on its target graphic. The pointer handlers only set two
 * flags, from which currentState works out the state on demand together with IsInteractable.
 * Update then moves the graphic's tint toward that state's colour, while OnEnable and OnDisable
 * set it at once.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::DeclareFields(Fields& f) {
  f.Add("interactable", &Selectable::interactable_)
      .Add("targetGraphic", &Selectable::targetGraphic_)
      .Add("colors", &Selectable::colors_);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(*gameObject()); }

Graphic* Selectable::targetGraphic() const {
  if (Graphic* set = targetGraphic_.get()) return set;
  return GetComponent<Graphic>();
}

Selectable::State Selectable::currentState() const {
  // The order decides: disabled hides the pointer flags, and a press dragged off the control shows
  // as normal until the pointer returns.
  if (!IsInteractable()) return State::Disabled;
  if (pointerDown_ && pointerInside_) return State::Pressed;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

Color Selectable::TargetTint() const {
  switch (currentState()) {
    case State::Disabled:
      return colors_.disabledColor * colors_.colorMultiplier;
    case State::Pressed:
      return colors_.pressedColor * colors_.colorMultiplier;
    case State::Highlighted:
      return colors_.highlightedColor * colors_.colorMultiplier;
    case State::Normal:
      break;
  }
  return colors_.normalColor * colors_.colorMultiplier;
}

void Selectable::OnPointerDown(PointerEventData&) { pointerDown_ = true; }
void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

void Selectable::OnEnable() {
  if (Graphic* graphic = targetGraphic()) graphic->SetTint(TargetTint());
}

void Selectable::OnDisable() {
  // A press or hover kept from before would otherwise show when the control is enabled again.
  pointerDown_ = false;
  pointerInside_ = false;
  if (Graphic* graphic = targetGraphic()) graphic->SetTint(Color::white());
}

void Selectable::Update() {
  Graphic* graphic = targetGraphic();
  if (graphic == nullptr) return;
  const Color target = TargetTint();
  // Zero would be a divisor below, so it skips the fade.
  if (colors_.fadeDuration <= 0.0f) {
    graphic->SetTint(target);
    return;
  }
  // Moves each channel toward the target so that a whole change takes fadeDuration.
  const float step = Time::unscaledDeltaTime() / colors_.fadeDuration;
  // Starts from the tint now shown, so a state change in mid-fade does not jump. With fadeDuration
  // 0.1 and a frame of 0.02 the step is 0.2, so going from 0 to 1 takes five updates.
  const Color current = graphic->tint();
  auto toward = [step](float from, float to) { return Mathf::MoveTowards(from, to, step); };
  graphic->SetTint(Color(toward(current.r, target.r), toward(current.g, target.g), toward(current.b, target.b),
                         toward(current.a, target.a)));
}

}  // namespace engine
