#pragma once

#include <string>
#include <string_view>

#include "game/startup/DataTable.h"

namespace engine {
class Fields;
}

namespace game {

/// Data table row: one row per localised text.
class StringTemplate : public DataTable<StringTemplate> {
 public:
  /// Name of the table (its text resource).
  static constexpr std::string_view TableName = "StringTemplate";

  /// Row key (field 0).
  std::string key;
  /// The text.
  std::string text;

  /// The columns in the order of the cells, key first.
  static void DeclareFields(engine::Fields& f);
};

}  // namespace game
