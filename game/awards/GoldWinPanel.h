#pragma once

#include "game/numbers/LargeNumberController.h"
#include "game/startup/AwardTemplate.h"
#include "game/ui/EffectWidget.h"

#include "engine/core/EventDelegates.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

/// The reward panel of a gold-box level: gold that grows with the taps made and the player's
/// earnings rate, doubled for a rewarded advertisement.
class GoldWinPanel : public EffectWidget {
 public:
  /// Template of the panel.
  static constexpr const char* TemplatePath = "UI/Prefabs/GoldWinPanel";
  /// Rewarded-advertisement placement of doubling the gold.
  static constexpr const char* AdsKey = "GoldWinPanel";
  /// Seconds of earnings paid per tap.
  static constexpr float EarningSecondsPerTap = 0.3f;
  /// Gold paid on top of the earnings.
  static constexpr int BaseGold = 20;

  /// The serialised view references.
  static void DeclareFields(engine::Fields& f);

  /// Binds the two buttons.
  void SuperOnAwake() override;
  /// Shows the model, computes and shows the gold.
  void SuperOnStart() override;

  /// Pays the gold and closes.
  void OnClickGet();
  /// Pays twice the gold after a rewarded advertisement, and closes.
  void OnClickAds();

  /// The gold of taps taps at the player's current earnings rate.
  static LargeNumber ComputeGold(int taps);

  /// Row of the gold-box treasure (its model is shown).
  AwardTemplate temp_Award;
  /// Taps made in the gold-box level.
  int i_getGold = 0;
  /// Raised with none when the panel closes.
  engine::ED_Void_Go ED_OnClickNextLevel;
  /// Gold offered.
  LargeNumber lis_Gold;

  /// Doubles the gold after an advertisement.
  engine::Ref<engine::Button> btn_ads;
  /// Takes the gold.
  engine::Ref<engine::Button> btn_get;
  /// Gold offered (the coins start here).
  engine::Ref<engine::Text> tx_gold;
  /// Gold offered, with a plus sign.
  engine::Ref<engine::Text> tx_gold_info;
  /// Twice the gold.
  engine::Ref<engine::Text> tx_gold_2;
  /// The stand point of the model.
  engine::Ref<engine::Transform> tran_ModelPoint;

 private:
  void PayAndClose();

  bool closing_ = false;
};

}  // namespace game
