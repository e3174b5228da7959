#pragma once

#include "game/awards/AwardEarnings.h"
#include "game/interface/UIHUD.h"
#include "game/ui/EffectWidget.h"

#include "engine/core/EventDelegates.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Fields;
}

namespace game {

class AwardInfoItem;

/// A group's detail panel: what the group's exhibits hold against what they can hold, and one
/// row per unlocked exhibit; a marker follows the group on screen.
class GroupPanel : public EffectWidget {
 public:
  /// Template of the panel.
  static constexpr const char* TemplatePath = "UI/Prefabs/GroupPanel";
  /// The boost that doubles the capacity.
  static constexpr const char* BoostAction = "DoubleEarnings";
  static constexpr int kFontSize = 29;
  static constexpr int kFontSizeX2 = 40;

  static void DeclareFields(engine::Fields& f);

  void SuperOnAwake() override;
  /// Makes the rows, takes the capacity and starts the refresh.
  void SuperOnStart() override;

  /// The once-a-second refresh of the held earnings.
  void UpdateEarnings();
  /// The back button: tells the hall, then fades out.
  void OnClickBack();

  /// The inactive row template; rows are copies under its parent.
  engine::Ref<AwardInfoItem> sAwardInfoItem;
  engine::Ref<engine::Button> btn_back;
  engine::Ref<engine::Text> tx_earnings;
  /// The marker that follows the group.
  engine::Ref<UIHUD> sMarker;
  /// Raised by the back button before the panel closes.
  engine::ED_Void ED_OnClickBack;
  /// The group's target.
  engine::Ref<engine::Transform> tran_Traget;
  /// The group's exhibits.
  std::vector<std::shared_ptr<AwardEarnings>> lis_AwardData;
  /// What the exhibits hold now.
  LargeNumber lis_AllEarnings;
  /// What they can hold, and its text.
  LargeNumber lis_MaxEarnings;
  std::string str_MaxEarnings;
  engine::Color color_X1 = engine::Color::white();
  engine::Color color_X2 = engine::Color::white();
  /// The rows made.
  std::vector<engine::Ref<AwardInfoItem>> lis_Item;

 private:
  std::vector<std::shared_ptr<AwardEarnings>> Unlocked() const;
  bool closing_ = false;
};

}  // namespace game
