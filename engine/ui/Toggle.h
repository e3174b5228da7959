#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// An on/off control: a click flips isOn, shows or hides its check graphic and raises
/// onValueChanged with the new value.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  static void DeclareFields(Fields& f);

  /// Raised when the value changes (by a click, or by SetIsOn with notify).
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  /// Sets the value; raises onValueChanged when it changes and notify is set.
  void SetIsOn(bool on, bool notify = true);
  /// The graphic shown while on.
  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* graphic);

  void OnPointerClick(PointerEventData& data) override;
  void Start() override;

 private:
  void ShowGraphic();

  bool isOn_ = true;
  Ref<Graphic> graphic_;
};

}  // namespace engine
