#pragma once

#include "game/interface/UIHUD.h"
#include "game/numbers/LargeNumberController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {
class Fields;
}

namespace game {

/// The floating label over an exhibit: "+" and the exhibit's earnings per second, popping each
/// time the exhibit shakes (twice the amount, larger, while "DoubleTime" runs).
class AwardHUD : public UIHUD {
 public:
  /// The boost that doubles the popped amount.
  static constexpr const char* BoostAction = "DoubleTime";
  /// Font sizes of the plain and the doubled label.
  static constexpr int kFontSize = 45;
  static constexpr int kFontSizeX2 = 60;

  static void DeclareFields(engine::Fields& f);

  /// Places the label at a random height and prepares its two texts.
  void SuperOnStart() override;

  /// Pops the label (the exhibit's shake fired "OnShake").
  void PlayEffect();

  /// Trigger "t_play" pops the label.
  engine::Ref<engine::Animator> an_Animator;
  engine::Ref<engine::Text> tx_Earnings;
  std::string s_AwardName;
  /// The exhibit's earnings per second.
  LargeNumber lis_RealTimeEarnings;
  std::string str_Earnings;
  std::string str_EarningsX2;

 private:
  bool OnScreen() const;
};

}  // namespace game
