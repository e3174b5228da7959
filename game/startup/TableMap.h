#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

/// A table's rows by key, kept in the order of the table text.
template <class Row>
class TableMap {
 public:
  /// A shared, read-only row.
  using RowPtr = std::shared_ptr<const Row>;
  /// One entry: the key and its row.
  using Entry = std::pair<std::string, RowPtr>;

  /// The row under key, or nullptr.
  RowPtr Find(std::string_view key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : entries_[found->second].second;
  }
  /// Whether a row has this key.
  bool Contains(std::string_view key) const { return index_.find(key) != index_.end(); }
  /// Adds a row under key; false (and nothing added) when the key is taken.
  bool Add(std::string key, RowPtr row) {
    if (Contains(key)) return false;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(row));
    return true;
  }
  /// Removes every row.
  void Clear() {
    index_.clear();
    entries_.clear();
  }
  /// Number of rows.
  std::size_t size() const { return entries_.size(); }
  /// True when there are no rows.
  bool empty() const { return entries_.empty(); }
  /// First entry in text order.
  auto begin() const { return entries_.begin(); }
  /// Past the last entry.
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::map<std::string, std::size_t, std::less<>> index_;
};

}  // namespace game
