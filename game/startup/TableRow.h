#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// One row of a table text split into fields. Cells convert to a row class's columns through
/// TableColumns; a missing field reads as empty text.
class TableRow {
 public:
  /// Splits one row's text at "%^%".
  explicit TableRow(std::string_view text);

  /// Field 0, unchanged.
  std::string Key() const { return String(0); }
  /// Number of fields, the key included.
  std::size_t FieldCount() const { return fields_.size(); }
  /// The raw field at index (empty when missing).
  std::string_view Field(std::size_t index) const;

  /// A string cell: the field unchanged.
  std::string String(std::size_t index) const { return std::string(Field(index)); }

 private:
  std::vector<std::string_view> fields_;
};

}  // namespace game
