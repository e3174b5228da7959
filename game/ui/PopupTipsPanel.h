#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace game {

/// The one-line tip that pops up over the screen. At most one exists: a new tip while one is
/// waiting or showing takes its place, restarted from the hidden state.
class PopupTipsPanel : public engine::Component {
 public:
  /// Template of the tip object.
  static constexpr const char* TemplatePath = "UI/Prefabs/PopupTipsPanel";
  /// Where tips are placed.
  static constexpr const char* ParentPath = "UICanva/Canvas_Top/TipsParent";
  /// Seconds between a request and the tip's appearance.
  static constexpr float OpenDelay = 0.5f;

  /// Shows text as a tip, after OpenDelay; does nothing (logged) without the tips parent.
  static void PopupTips(const std::string& text);
  /// The tip on screen (waiting or showing), or nullptr.
  static PopupTipsPanel* Current();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  engine::Ref<engine::Animator> mAnimator;

 private:
  static PopupTipsPanel* CreateTip();
  void Show(const std::string& text);
  void Open();
  void DestroyTips();
};

}  // namespace game
