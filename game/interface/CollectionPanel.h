#pragma once

#include "game/ui/EffectWidget.h"

#include "engine/core/EventDelegates.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

/// The collection book opened from the home panel: one item per lock level, the unlocked ones
/// showing their icon. Closing it by its button tells whoever opened it.
class CollectionPanel : public EffectWidget {
 public:
  /// The template of the panel.
  static constexpr const char* kTemplatePath = "UI/Prefabs/CollectionPanel";

  static void DeclareFields(engine::Fields& f);

  /// Subscribes OnClickClose to the close button; answers the template's "PlaySound" message.
  void SuperOnAwake() override;
  /// Nothing to do on the first frame.
  void SuperOnStart() override {}

  /// Closes the panel with its closing clip, then raises ED_OnClickClose.
  void OnClickClose();
  /// Plays the book's opening sound (bound by the template).
  void PlaySound();

  /// The close button.
  engine::Ref<engine::Button> btn_close;
  /// Raised when the panel is closed by its button.
  engine::ED_Void ED_OnClickClose;
};

}  // namespace game
