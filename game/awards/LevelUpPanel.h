#pragma once

#include "game/numbers/LargeNumberController.h"
#include "game/startup/ExpTemplate.h"
#include "game/ui/EffectWidget.h"

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>

namespace game {

/// The panel of a new player level: what the level unlocks and its gold gift, doubled for a
/// rewarded advertisement. Closing it clears the pending level-up, so it opens once per level.
class LevelUpPanel : public EffectWidget {
 public:
  /// Template of the panel.
  static constexpr const char* TemplatePath = "UI/Prefabs/LevelUpPanel";
  /// Rewarded-advertisement placement of doubling the gift.
  static constexpr const char* AdsKey = "LevelUpPanel";

  /// The serialised view references.
  static void DeclareFields(engine::Fields& f);

  /// Binds the two buttons.
  void SuperOnAwake() override;
  /// Sound, report, level number and the rows of the unlock list.
  void SuperOnStart() override;

  /// Pays the gift (if any) and closes.
  void OnClickBack();
  /// Pays twice the gift after a rewarded advertisement, and closes; without a gift it closes.
  void OnClickAds();

  /// The player-level row reached.
  ExpTemplate temp_Exp;
  /// The level's gold gift, when the row has one.
  std::optional<LargeNumber> lis_GoldCount;

  /// Row of the gold or award unlock.
  engine::Ref<engine::GameObject> go_row_0;
  /// First row of the icon unlock.
  engine::Ref<engine::GameObject> go_row_1;
  /// Second row of the icon unlock.
  engine::Ref<engine::GameObject> go_row_2;
  /// Gold gift entry.
  engine::Ref<engine::GameObject> go_Gold;
  /// Award unlock entry.
  engine::Ref<engine::GameObject> go_Award;
  /// Level reached.
  engine::Ref<engine::Text> tx_level;
  /// Gold gift (the coins start here).
  engine::Ref<engine::Text> tx_gold;
  /// Gold gift, second place.
  engine::Ref<engine::Text> tx_gold_1;
  /// Twice the gold gift.
  engine::Ref<engine::Text> tx_gold_2;
  /// Icon of the level's unlock.
  engine::Ref<engine::Image> sp_award_icon;
  /// Doubles the gift after an advertisement.
  engine::Ref<engine::Button> btn_ads;
  /// Takes the gift and closes.
  engine::Ref<engine::Button> btn_back;

 private:
  void ShowUnlock(const std::string& kind, const std::string& value);
  void PayAndClose();

  bool closing_ = false;
};

}  // namespace game
