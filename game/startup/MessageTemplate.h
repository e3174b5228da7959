#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/startup/DataTable.h"
#include "game/startup/StringTemplate.h"

namespace engine {
class Fields;
}

namespace game {

/// Data table row: one message made of texts of the string table.
class MessageTemplate : public DataTable<MessageTemplate> {
 public:
  /// Name of the table (its text resource).
  static constexpr std::string_view TableName = "MessageTemplate";

  /// Row key (field 0).
  std::string key;
  /// The keys of its texts in the string table, separated by ",".
  std::string textKeys;
  /// The string-table rows named by textKeys, in order; a key with no row leaves an empty entry.
  std::vector<StringTemplate::RowPtr> textList;
  /// The first entry of textList, or none when the list is empty.
  StringTemplate::RowPtr text;

  /// The columns in the order of the cells, key first.
  static void DeclareFields(engine::Fields& f);

  using DataTable::FromRow;
  /// Builds a row from its cells, looking its texts up in the string table.
  static MessageTemplate FromRow(const TableRow& cells, std::string_view file, std::vector<std::string>& problems);
  /// Column names with their values as text, key first, then textList: each text found.
  std::vector<std::pair<std::string, std::string>> Describe() const;
};

}  // namespace game
