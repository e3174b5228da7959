#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "game/startup/ConfigManager.h"
#include "game/startup/TableColumns.h"
#include "game/startup/TableMap.h"
#include "game/startup/TableRow.h"
#include "game/startup/TableText.h"

namespace game {

/// The state and lookups every data table shares. Row is the table's row class, which provides
/// TableName and declares its columns once, key first and in the order of the cells, in
/// static void DeclareFields(engine::Fields&). The rows parse from the text the first time any
/// lookup needs them, and stay until the text is set again.
template <class Row>
class DataTable {
 public:
  /// A shared, read-only row; empty means none.
  using RowPtr = std::shared_ptr<const Row>;

  /// A table's state for one engine run: a new run loads its text and parses it again.
  struct State {
    /// The rows by key, in the order of the text.
    TableMap<Row> msData;
    /// The table's text.
    std::string sCSV;
    /// Whether msData reflects sCSV.
    bool sInitialized = false;
  };

  /// This run's state of the table.
  static State& Run() {
    static engine::PerRun<State> state;
    return state.get();
  }

  /// Stores the table's text and marks the rows stale.
  static void SetSerializeCsv(std::string csv) {
    State& s = Run();
    s.sCSV = std::move(csv);
    s.sInitialized = false;
  }

  /// Parses the text into rows when they are stale; every lookup calls it first.
  static void Serialize() {
    State& s = Run();
    if (s.sInitialized) return;
    s.sInitialized = true;
    ConfigManager::Initialize();
    // Loading the texts hands this table its text too; it is parsed now, once.
    s.sInitialized = true;
    s.msData.Clear();
    if (TableText::IsBlank(s.sCSV)) {
      engine::Log::Warning("Table {} is empty", Row::TableName);
      return;
    }
    for (std::string_view text : TableText::SplitRows(s.sCSV)) AddRow(s.msData, text);
  }

  /// The row whose key is the keys' text forms joined by ":", or none.
  template <class First, class... Rest>
  static RowPtr Tem(const First& first, const Rest&... rest) {
    Serialize();
    std::string key = KeyText(first);
    ((key += ':', key += KeyText(rest)), ...);
    return Run().msData.Find(key);
  }

  /// Every row whose key, with ":" appended, begins with each key's text form followed by ":";
  /// with no keys, every row. In the order of the text.
  template <class... Keys>
  static std::vector<RowPtr> Lis(const Keys&... keys) {
    Serialize();
    std::string prefix;
    ((prefix += KeyText(keys), prefix += ':'), ...);
    std::vector<RowPtr> rows;
    for (const auto& [key, row] : Run().msData) {
      if ((key + ':').starts_with(prefix)) rows.push_back(row);
    }
    return rows;
  }

  /// The columns the row class declares, in the order of the cells.
  static const TableColumns& Columns() {
    static const TableColumns columns(Row::TableName, &Row::DeclareFields);
    return columns;
  }

  /// Builds a row from its cells; each cell that is missing or does not convert is a problem
  /// naming file, and its field keeps its default.
  static Row FromRow(const TableRow& cells, std::string_view file, std::vector<std::string>& problems) {
    Row row;
    Columns().Read(cells, &row, file, problems);
    return row;
  }
  /// Builds a row from its cells, without reports.
  static Row FromRow(const TableRow& cells) {
    std::vector<std::string> ignored;
    return Row::FromRow(cells, Row::TableName, ignored);
  }

  /// Column names with their values as text, key first.
  std::vector<std::pair<std::string, std::string>> Describe() const {
    return Columns().Describe(static_cast<const Row*>(this));
  }

  /// The table's own map of rows (not a copy), good for this engine run.
  static const TableMap<Row>& Dic() {
    Serialize();
    return Run().msData;
  }

 private:
  template <class Key>
  static std::string KeyText(const Key& key) {
    if constexpr (std::is_same_v<Key, bool>) {
      return key ? "True" : "False";
    } else if constexpr (std::is_integral_v<Key>) {
      return std::to_string(key);
    } else {
      static_assert(std::is_convertible_v<const Key&, std::string_view>, "table keys are text or integers");
      return std::string(std::string_view(key));
    }
  }

  static void AddRow(TableMap<Row>& rows, std::string_view text) {
    // A trailing separator leaves a blank piece that is not a row.
    if (TableText::IsBlank(text)) return;
    std::vector<std::string> problems;
    auto row = std::make_shared<const Row>(Row::FromRow(TableRow(text), Row::TableName, problems));
    for (const std::string& problem : problems) engine::Log::Warning("Table {}", problem);
    if (!rows.Add(row->key, row)) {
      engine::Log::Warning("Table {}: key \"{}\" appears twice; the first row is kept", Row::TableName, row->key);
    }
  }
};

}  // namespace game
