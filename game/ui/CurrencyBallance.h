#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

/// Shows the gold balance and keeps it current as it is credited and debited; its gold icon is
/// where flying coins go.
class CurrencyBallance : public engine::Component {
 public:
  static void DeclareFields(engine::Fields& f);

  /// The display now shown, or nullptr.
  static CurrencyBallance* Instance();
  /// The balance's short text as displays show it (a written "\n" becomes a line break).
  static std::string DisplayText();

  void Start() override;
  void OnDestroy() override;

  /// Writes the balance into tx_Currency.
  void Refresh();

  /// Gold icon; flying coins go to it.
  engine::Ref<engine::Image> sp_Icon;
  /// Balance text.
  engine::Ref<engine::Text> tx_Currency;
};

}  // namespace game
