#pragma once

#include <string_view>

namespace game {

/// One base-1000 digit group of a large number, tagged with its unit symbol.
struct ScientificCount {
  /// Unit symbol of the group; always one of the unit table's symbols, which live for the whole run.
  std::string_view UnitSymbol;
  /// Value of the group, normally 0 to 999.
  int UnitNumber = 0;
  /// Scratch product used only while multiplying.
  float number = 0.0f;
};

}  // namespace game
