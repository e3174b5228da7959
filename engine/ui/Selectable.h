#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// Base of the controls: an interactable switch (also gated by the canvas groups above) and the
/// colour tint of a target graphic following the state: normal, highlighted (pointer over it),
/// pressed (pointer down on it and over it) or disabled.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  /// The state shown by the tint.
  enum class State { Normal, Highlighted, Pressed, Disabled };

  static void DeclareFields(Fields& f);

  /// The control's own switch.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  /// True when the control and every canvas group above it let it react.
  bool IsInteractable() const;
  /// The graphic tinted (the one set, else the first graphic on the object).
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& colors) { colors_ = colors; }
  /// The state now.
  State currentState() const;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Color TargetTint() const;

  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
  ColorBlock colors_;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
};

}  // namespace engine
