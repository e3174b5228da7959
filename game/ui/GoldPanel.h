#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

/// Shows gold, refreshed every 0.1 s: the gold balance, or the archive's plain gold count. It
/// draws itself in front of its siblings when it starts.
class GoldPanel : public engine::Component {
 public:
  /// What the panel shows.
  enum class CurrencyType { Large = 0, Common = 1 };

  static void DeclareFields(engine::Fields& f);

  /// The panel now shown, or nullptr.
  static GoldPanel* Instance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// Writes the current amount into lb_goldcount.
  void Refresh();

  /// What the panel shows.
  CurrencyType en_CurrencyType = CurrencyType::Common;
  /// Gold icon.
  engine::Ref<engine::Image> image;
  /// The amount's text, the child "lb_goldcount".
  engine::Ref<engine::Text> lb_goldcount;
};

}  // namespace game
