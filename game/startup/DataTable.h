#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/startup/ConfigManager.h"
#include "game/startup/TableMap.h"
#include "game/startup/TableRow.h"
#include "game/startup/TableText.h"

namespace game {

/// The state and lookups every data table shares. Row is the table's row class, which provides
/// TableName, ColumnCount and FromRow(const TableRow&). The rows parse from the text the first
/// time any lookup needs them, and stay until the text is set again.
template <class Row>
class DataTable {
 public:
  /// A shared, read-only row; empty means none.
  using RowPtr = std::shared_ptr<const Row>;

  /// The rows by key, in the order of the text.
  inline static TableMap<Row> msData;
  /// The table's text.
  inline static std::string sCSV;
  /// Whether msData reflects sCSV.
  inline static bool sInitialized = false;

  /// Stores the table's text and marks the rows stale.
  static void SetSerializeCsv(std::string csv) {
    sCSV = std::move(csv);
    sInitialized = false;
  }

  /// Parses the text into rows when they are stale; every lookup calls it first.
  static void Serialize() {
    if (sInitialized) return;
    sInitialized = true;
    ConfigManager::Initialize();
    // Loading the texts hands this table its text too; it is parsed now, once.
    sInitialized = true;
    msData.Clear();
    if (TableText::IsBlank(sCSV)) {
      engine::Log::Warning("Table {} is empty", Row::TableName);
      return;
    }
    for (std::string_view text : TableText::SplitRows(sCSV)) AddRow(text);
  }

  /// The row whose key is the keys' text forms joined by ":", or none.
  template <class First, class... Rest>
  static RowPtr Tem(const First& first, const Rest&... rest) {
    Serialize();
    std::string key = KeyText(first);
    ((key += ':', key += KeyText(rest)), ...);
    return msData.Find(key);
  }

  /// Every row whose key, with ":" appended, begins with each key's text form followed by ":";
  /// with no keys, every row. In the order of the text.
  template <class... Keys>
  static std::vector<RowPtr> Lis(const Keys&... keys) {
    Serialize();
    std::string prefix;
    ((prefix += KeyText(keys), prefix += ':'), ...);
    std::vector<RowPtr> rows;
    for (const auto& [key, row] : msData) {
      if ((key + ':').starts_with(prefix)) rows.push_back(row);
    }
    return rows;
  }

  /// The table's own map of rows (not a copy).
  static const TableMap<Row>& Dic() {
    Serialize();
    return msData;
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

  static void AddRow(std::string_view text) {
    // A trailing separator leaves a blank piece that is not a row.
    if (TableText::IsBlank(text)) return;
    const TableRow fields(text);
    if (fields.FieldCount() < Row::ColumnCount + 1) {
      engine::Log::Warning("Table {}: row \"{}\" has {} of {} columns; the missing ones read as empty", Row::TableName,
                           fields.Key(), fields.FieldCount() - 1, Row::ColumnCount);
    }
    auto row = std::make_shared<const Row>(Row::FromRow(fields));
    if (!msData.Add(row->key, row)) {
      engine::Log::Warning("Table {}: key \"{}\" appears twice; the first row is kept", Row::TableName, row->key);
    }
  }
};

}  // namespace game
