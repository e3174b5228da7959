#pragma once

#include <string>
#include <string_view>

#include "game/startup/DataTable.h"

namespace engine {
class Fields;
}

namespace game {

/// Data table row: one row per combination code.
class PasswordTemplate : public DataTable<PasswordTemplate> {
 public:
  /// Name of the table (its text resource).
  static constexpr std::string_view TableName = "PasswordTemplate";

  /// Row key (field 0).
  std::string key;
  /// Number of wheels the code is for.
  int PasswordCount = 0;
  /// String-table key of the hint.
  std::string HintConundrum;
  /// Digit of wheel 1.
  int PasswordA = 0;
  /// Digit of wheel 2.
  int PasswordB = 0;
  /// Digit of wheel 3.
  int PasswordC = 0;
  /// Digit of wheel 4.
  int PasswordD = 0;

  /// The columns in the order of the cells, key first.
  static void DeclareFields(engine::Fields& f);
};

}  // namespace game
