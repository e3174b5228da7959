#pragma once

#include "game/ui/EffectWidget.h"

#include "engine/core/EventDelegates.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

/// The guide over the result panel for a player who has never kept a treasure: it points at the
/// keep button and passes its press on once, then goes away.
class CollectGuidePanel : public EffectWidget {
 public:
  /// The template of the panel.
  static constexpr const char* kTemplatePath = "UI/Prefabs/CollectGuidePanel";

  static void DeclareFields(engine::Fields& f);

  /// Nothing to set up on creation.
  void SuperOnAwake() override {}
  /// Subscribes Close to the highlighted button.
  void SuperOnStart() override;

  /// Raises ED_OnClick once, drops its subscribers and destroys the panel at once.
  void Close();

  /// The button the guide highlights.
  engine::Ref<engine::Button> btn_shop;
  /// Raised once when the button is pressed.
  engine::ED_Void ED_OnClick;
};

}  // namespace game
