#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// One row of a table text split into fields, with the cell conversions of the table format.
/// A cell that is missing or does not convert reads as 0, 0.0, false or empty text.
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
  /// An int cell (0 when it does not convert).
  int Int(std::size_t index) const;
  /// A float cell (0 when it does not convert).
  float Float(std::size_t index) const;
  /// A bool cell (false when it does not convert).
  bool Bool(std::size_t index) const;

 private:
  std::vector<std::string_view> fields_;
};

}  // namespace game
