#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/startup/DataTable.h"

namespace game {

/// Data table row: one row per combination code.
class PasswordTemplate : public DataTable<PasswordTemplate> {
 public:
  /// Name of the table (its text resource).
  static constexpr std::string_view TableName = "PasswordTemplate";
  /// Columns after the key.
  static constexpr std::size_t ColumnCount = 6;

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

  /// Builds a row from its fields.
  static PasswordTemplate FromRow(const TableRow& fields);
  /// Column names with their values as text, key first.
  std::vector<std::pair<std::string, std::string>> Describe() const;
};

}  // namespace game
