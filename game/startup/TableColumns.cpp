/*
 * Converts between the text cells of a table row and the typed fields of a record, guided by a
 * list of field descriptions built once in the constructor. Read walks that list beside the row's
 * cells and stores each one by its kind, while Describe walks it the other way and prints the
 * fields. Bad cells never stop a row; they become lines in the caller's problem list.
 */
#include "game/startup/TableColumns.h"

#include <fmt/format.h>

#include "engine/core/Fields.h"
#include "engine/core/Precondition.h"
#include "game/startup/TableRow.h"
#include "game/startup/TableText.h"

namespace game {
namespace {

bool IsColumnKind(engine::FieldKind kind) {
  using engine::FieldKind;
  // Store and Text treat a kind they do not name as std::string, so another kind let through here
  // would be cast to the wrong type.
  return kind == FieldKind::Bool || kind == FieldKind::Int || kind == FieldKind::Float || kind == FieldKind::String;
}

bool IsColumn(std::string_view table, const engine::FieldInfo& info) {
  ENGINE_CHECK_OR(IsColumnKind(info.type->kind), false,
                  "table {}: column {} is a {}; declare columns as bool, int, float or std::string", table, info.name,
                  info.type->name);
  return true;
}

// What a cell of a kind must hold, for the report of one that does not convert.
std::string_view Expected(engine::FieldKind kind) {
  switch (kind) {
    case engine::FieldKind::Bool: return "True or False";
    case engine::FieldKind::Int: return "a whole number from -2147483648 to 2147483647";
    // Only Float gets here from a failed Store, since a string cell always converts.
    default: return "a number";
  }
}

// Stores a cell into a field of a column kind; false when the cell does not convert.
bool Store(engine::FieldKind kind, void* field, std::string_view cell) {
  switch (kind) {
    case engine::FieldKind::Bool: {
      const auto value = TableText::ParseBool(cell);
      // The field is written only on success, so a bad cell keeps the record's earlier value, such
      // as its default.
      if (value) *static_cast<bool*>(field) = *value;
      return value.has_value();
    }
    case engine::FieldKind::Int: {
      const auto value = TableText::ParseInt(cell);
      if (value) *static_cast<int*>(field) = *value;
      return value.has_value();
    }
    case engine::FieldKind::Float: {
      const auto value = TableText::ParseFloat(cell);
      if (value) *static_cast<float*>(field) = *value;
      return value.has_value();
    }
    default:
      *static_cast<std::string*>(field) = std::string(cell);
      return true;
  }
}

std::string Text(engine::FieldKind kind, const void* field) {
  switch (kind) {
    case engine::FieldKind::Bool: return *static_cast<const bool*>(field) ? "True" : "False";
    case engine::FieldKind::Int: return fmt::format("{}", *static_cast<const int*>(field));
    // fmt prints the shortest text that reads back as the same float, so 0.1f shows as 0.1.
    case engine::FieldKind::Float: return fmt::format("{}", *static_cast<const float*>(field));
    default: return *static_cast<const std::string*>(field);
  }
}

}  // namespace

TableColumns::TableColumns(std::string_view table, Declare declare) {
  engine::Fields fields;
  declare(fields);
  for (const engine::FieldInfo& info : fields.list()) {
    // Cells are matched by position in fields_, so a field left out here moves the later ones one
    // cell to the left.
    if (IsColumn(table, info)) fields_.push_back(info);
  }
}

void TableColumns::Read(const TableRow& row, void* record, std::string_view file,
                        std::vector<std::string>& problems) const {
  const std::string key = row.Key();
  // Stops at the shorter of the two lists; cells beyond the last column are ignored without a
  // problem.
  for (std::size_t i = 0; i < fields_.size() && i < row.FieldCount(); ++i) {
    const engine::FieldInfo& column = fields_[i];
    const std::string_view cell = row.Field(i);
    if (!Store(column.type->kind, column.In(record), cell)) {
      problems.push_back(Problem(file, key,
                                 fmt::format("column {} \"{}\" does not convert to {}", column.name, cell,
                                             Expected(column.type->kind))));
    }
  }
  // With ten fields and a row of eight cells, the message says 7 of 9 columns and names the last
  // two. The key is left out of both numbers, and a row has at least one field, so the subtraction
  // cannot wrap.
  if (row.FieldCount() < fields_.size()) {
    std::string missing;
    for (std::size_t i = row.FieldCount(); i < fields_.size(); ++i) {
      missing += (missing.empty() ? "" : ", ") + fields_[i].name;
    }
    problems.push_back(Problem(file, key,
                               fmt::format("has {} of {} columns; {} missing", row.FieldCount() - 1, Count(), missing)));
  }
}

std::vector<std::pair<std::string, std::string>> TableColumns::Describe(const void* record) const {
  std::vector<std::pair<std::string, std::string>> described;
  for (const engine::FieldInfo& column : fields_) {
    described.emplace_back(column.name, Text(column.type->kind, column.In(record)));
  }
  return described;
}

std::string TableColumns::Problem(std::string_view file, std::string_view key, std::string_view message) {
  return fmt::format("{}: row \"{}\" {}", file, key, message);
}

}  // namespace game
