#pragma once

#include "game/awards/CHHUD.h"
#include "game/exhibition/VisitorBubblePanel.h"

#include "engine/core/Ref.h"

namespace engine {
class Fields;
class Transform;
}  // namespace engine

namespace game {

/// The layer of the visitors' bubbles over the hall: it copies its inactive bubble template for
/// each visitor that shows one.
class CHHUDPanel : public VisitorBubblePanel {
 public:
  static constexpr const char* kTemplatePath = "UI/Prefabs/CHHUDPanel";

  static void DeclareFields(engine::Fields& f);

  void SuperOnAwake() override {}
  void SuperOnStart() override {}

  /// A new active bubble under the panel that follows target; none without a template.
  CHHUD* CreateCHHUD(engine::Transform* target) override;

  /// The inactive bubble template.
  engine::Ref<CHHUD> sCHHUD;
};

}  // namespace game
