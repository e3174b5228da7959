#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/startup/DataTable.h"

namespace game {

/// Data table row: one row per localised text.
class StringTemplate : public DataTable<StringTemplate> {
 public:
  /// Name of the table (its text resource).
  static constexpr std::string_view TableName = "StringTemplate";
  /// Columns after the key.
  static constexpr std::size_t ColumnCount = 1;

  /// Row key (field 0).
  std::string key;
  /// The text.
  std::string text;

  /// Builds a row from its fields.
  static StringTemplate FromRow(const TableRow& fields);
  /// Column names with their values as text, key first.
  std::vector<std::pair<std::string, std::string>> Describe() const;
};

}  // namespace game
