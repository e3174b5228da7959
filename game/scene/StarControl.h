#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <string>

namespace game {

/// The star display of the result panel: its animator shows the level's stars ("starcount") and
/// pops them up one by one ("star"). It also takes the count as the message "SetStarCount".
class StarControl : public engine::Component {
 public:
  /// Int parameter: the stars the level earned.
  static constexpr const char* kStarCountParameter = "starcount";
  /// Int parameter: the stars popped up so far.
  static constexpr const char* kStarParameter = "star";
  /// State with no star shown.
  static constexpr const char* kNoStarState = "star_00";

  static void DeclareFields(engine::Fields& f);

  /// Takes the animator; shows or hides the display by StartShow.
  void Awake() override;
  /// The developer key "u" adds a star to the display.
  void Update() override;

  /// Shows count stars.
  void SetStarCount(int count);
  /// Back to no star popped up.
  void ResetStar();
  /// Pops the display up to count stars; never lowers it.
  void PopupStarCount(int count);
  /// Fades img's alpha from from to to over duration seconds after delay, replacing its fades.
  void FadeIn(engine::Image* img, float from, float to, float duration, float delay);
  /// Animation-event target of the first star's clip; silent.
  void PlaySound_A() {}
  /// Animation-event target of the later stars' clips; silent.
  void PlaySound_B() {}

  /// The display's animator.
  engine::Ref<engine::Animator> MainAnimator;
  /// Whether the display is visible when created.
  bool StartShow = true;
  /// The count the developer key raises.
  int starcount = 0;
  /// Template setting: the most stars shown.
  int MaxStatCount = 3;
  /// Template setting.
  bool NeedPlayTween = false;
  /// Template setting.
  bool IsPlaySound_a = false;
  /// Template setting.
  bool IsPlaySound_b = false;

 private:
  void OnStarCountMessage(const std::string& text);
};

}  // namespace game
