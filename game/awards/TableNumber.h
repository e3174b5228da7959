#pragma once

#include "game/numbers/LargeNumberController.h"

#include <string>

namespace game {

/// Large numbers read from table cells, where a bad cell is a content error.
class TableNumber {
 public:
  /// The cell parsed in table form ("5^K.300^@"), with random group draws when random; zero when
  /// the cell is not a large number, with an error naming the table, row and column.
  static LargeNumber Parse(const std::string& table, const std::string& rowKey, const std::string& column,
                           const std::string& cell, bool random);
  /// The cell as a plain integer; 0 with the same error when it is not one.
  static int ParseInt(const std::string& table, const std::string& rowKey, const std::string& column,
                      const std::string& cell);
};

}  // namespace game
