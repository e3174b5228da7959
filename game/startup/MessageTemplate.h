#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/startup/DataTable.h"
#include "game/startup/StringTemplate.h"

namespace game {

/// Data table row: one message made of texts of the string table.
class MessageTemplate : public DataTable<MessageTemplate> {
 public:
  /// Name of the table (its text resource).
  static constexpr std::string_view TableName = "MessageTemplate";
  /// Columns after the key.
  static constexpr std::size_t ColumnCount = 1;

  /// Row key (field 0).
  std::string key;
  /// The string-table rows named by column 1 (split at ","), in order; a key with no row
  /// leaves an empty entry.
  std::vector<StringTemplate::RowPtr> textList;
  /// The first entry of textList, or none when the list is empty.
  StringTemplate::RowPtr text;

  /// Builds a row from its fields, looking its texts up in the string table.
  static MessageTemplate FromRow(const TableRow& fields);
  /// Column names with their values as text, key first.
  std::vector<std::pair<std::string, std::string>> Describe() const;
};

}  // namespace game
