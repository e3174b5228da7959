#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace game {

/// The table text format and its cell conversions: rows separated by "%-%", fields by "%^%",
/// no header, no quoting, no escapes; empty pieces are kept.
class TableText {
 public:
  /// Separator between rows.
  static constexpr std::string_view RowSeparator = "%-%";
  /// Separator between the fields of a row.
  static constexpr std::string_view FieldSeparator = "%^%";

  /// The rows of a table text, in order (an empty text is one empty row).
  static std::vector<std::string_view> SplitRows(std::string_view text);
  /// The fields of one row, in order; field 0 is the key.
  static std::vector<std::string_view> SplitFields(std::string_view row);
  /// True when the piece holds only white space (or nothing).
  static bool IsBlank(std::string_view text);

  /// A decimal integer with optional sign and surrounding white space; none otherwise.
  static std::optional<int> ParseInt(std::string_view text);
  /// A decimal number (sign, fraction, exponent optional) with surrounding white space; none otherwise.
  static std::optional<float> ParseFloat(std::string_view text);
  /// "True" or "False" in any letter case, with surrounding white space; none otherwise.
  static std::optional<bool> ParseBool(std::string_view text);
};

}  // namespace game
