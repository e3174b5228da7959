#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class Fields;
}

namespace game {

/// A small popup of the home panel showing the earnings per second of one treasure rarity; the
/// popups of a home panel come up one after another, 0.2 s apart.
class HomePopupEarning : public engine::Component {
 public:
  /// The treasure rarity ranks 0 to 4.
  enum class EarningRank { A = 0, B = 1, C = 2, D = 3, E = 4 };
  /// Seconds between two popups coming up.
  static constexpr float kStagger = 0.2f;

  static void DeclareFields(engine::Fields& f);

  /// Hides the popup of a rank without earnings; otherwise writes its text and starts its
  /// animator after the stagger.
  void Start() override;

  /// Delay of the next popup's animator; it grows by kStagger with each popup and is never reset.
  static float& f_dtime();

  EarningRank em_EarningRank = EarningRank::A;
  engine::Ref<engine::Text> tx_Popup;
  /// Started late, by the stagger.
  engine::Ref<engine::Animator> an_Popup;
};

}  // namespace game
