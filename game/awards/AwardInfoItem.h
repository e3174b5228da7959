#pragma once

#include "game/interface/UISlider.h"
#include "game/numbers/LargeNumberController.h"
#include "game/startup/AwardTemplate.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {
class Fields;
}

namespace game {

/// One row of the group panel: the treasure's model, name, rarity, award level with the copies
/// toward the next level, and its earnings per second (doubled while "DoubleEarnings" runs).
class AwardInfoItem : public engine::Component {
 public:
  /// The boost that doubles the shown earnings.
  static constexpr const char* BoostAction = "DoubleEarnings";
  static constexpr int kFontSize = 23;
  static constexpr int kFontSizeX2 = 40;

  static void DeclareFields(engine::Fields& f);

  void Start() override;

  /// Shows the earnings per second, doubled while the boost runs.
  void UpdateUI();

  engine::Ref<engine::Image> img_Border;
  engine::Ref<engine::Image> img_Bg;
  engine::Ref<engine::Text> tx_name;
  engine::Ref<engine::Text> tx_earnings;
  engine::Ref<engine::Text> tx_rank;
  engine::Ref<engine::Text> tx_level;
  engine::Ref<engine::Text> tx_slider;
  /// Where the treasure model stands.
  engine::Ref<engine::Transform> tran_ModelPoint;
  engine::Ref<UISlider> slider_Level;
  /// The treasure's key.
  std::string s_AwarkKey;
  engine::Color color_X1 = engine::Color::white();
  engine::Color color_X2 = engine::Color::white();
  /// The exhibit's earnings per second.
  LargeNumber lis_MaxEarnings;
  std::string str_MaxEarnings;
  AwardTemplate::RowPtr temp_Award;

 private:
  void ShowLevel();
  void ShowRarity();
};

}  // namespace game
