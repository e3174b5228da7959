#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/FieldType.h"

namespace engine {
class Fields;
}

namespace game {

class TableRow;

/// The columns of a table's row class, declared once in its static DeclareFields(engine::Fields&)
/// and bound to the cells by their order: the first field is the key (cell 0), the next one cell 1,
/// and so on. Columns are bool, int, float or std::string. Reading, describing and checking rows
/// all walk this one list.
class TableColumns {
 public:
  using Declare = void (*)(engine::Fields&);

  TableColumns(std::string_view table, Declare declare);

  /// Columns after the key.
  std::size_t Count() const { return fields_.empty() ? 0 : fields_.size() - 1; }

  /// Reads a row's cells into record, a pointer to the declaring class. A missing cell or one that
  /// does not convert (an int out of range included) leaves its field as it was and adds a
  /// problem naming file, row key and column.
  void Read(const TableRow& row, void* record, std::string_view file, std::vector<std::string>& problems) const;
  /// Column names with their values as text (the form the table text uses), key first.
  std::vector<std::pair<std::string, std::string>> Describe(const void* record) const;

  /// The one format of a problem in a row: file, row key, then what is wrong.
  static std::string Problem(std::string_view file, std::string_view key, std::string_view message);

 private:
  std::vector<engine::FieldInfo> fields_;
};

}  // namespace game
