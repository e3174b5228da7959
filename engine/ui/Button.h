#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// A control that raises onClick when a pointer goes down and comes up over it (not when it is
/// lifted elsewhere), while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  /// Raised on each click.
  UiEvent<> onClick;

  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
