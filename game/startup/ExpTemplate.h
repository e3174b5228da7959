#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/startup/DataTable.h"

namespace game {

/// Data table row: one row per player level.
class ExpTemplate : public DataTable<ExpTemplate> {
 public:
  /// Name of the table (its text resource).
  static constexpr std::string_view TableName = "ExpTemplate";
  /// Columns after the key.
  static constexpr std::size_t ColumnCount = 5;

  /// Row key (field 0).
  std::string key;
  /// Player level.
  int Level = 0;
  /// Experience at which the level begins.
  int LastExp = 0;
  /// Experience at which the next level begins.
  int MaxExp = 0;
  /// Icon of the level-up reward.
  std::string GiftIcon;
  /// Unlock list of kind,value pairs applied on reaching the level.
  std::string UnclockGift;

  /// Builds a row from its fields.
  static ExpTemplate FromRow(const TableRow& fields);
  /// Column names with their values as text, key first.
  std::vector<std::pair<std::string, std::string>> Describe() const;
};

}  // namespace game
