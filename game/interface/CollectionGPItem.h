#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

/// One lock level in the collection panel: its icon when the player has unlocked that level,
/// a cover over it otherwise. The icon and the cover are objects of their own below the item.
class CollectionGPItem : public engine::Component {
 public:
  /// The preference integer holding the highest unlocked lock level.
  static constexpr const char* kUnlockedLockLevelKey = "UnClock-LockLevel";
  /// The animator state played when the item is pressed.
  static constexpr const char* kClickState = "CollectionGP_click";

  static void DeclareFields(engine::Fields& f);

  /// Subscribes OnClick to the item's button.
  void Awake() override;
  /// Shows the icon or the cover from the unlocked lock level, read once.
  void Start() override;

  /// Plays the pressed animation.
  void OnClick();

  /// The lock level the item stands for.
  int i_Level = 0;
  /// The item's name label.
  engine::Ref<engine::Text> tx_ItemName;
  /// The item's button.
  engine::Ref<engine::Button> btn_OnClick;
  /// The item's icon, shown once its level is unlocked.
  engine::Ref<engine::Image> img_ItemIcon;
  /// The cover over a locked item.
  engine::Ref<engine::GameObject> g_Mask;
  /// The item's animator.
  engine::Ref<engine::Animator> an_Animator;
};

}  // namespace game
