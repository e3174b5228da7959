#pragma once

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

/// A list that callbacks may change while it is being walked. Items added during a walk wait
/// until the outermost walk ends; items that a walk drops, or that are marked removed, are skipped
/// at once and compacted away after the walk. T needs a `bool removed` member.
template <class T>
class WalkList {
 public:
  WalkList() = default;
  /// A copy takes the items but not the walk: a list copied while it is walked is settled, so
  /// what is added to the copy later is walked by the copy.
  WalkList(const WalkList& other) : items_(other.items_), pending_(other.pending_), removedCount_(other.removedCount_) {
    Settle();
  }
  WalkList& operator=(const WalkList& other) {
    items_ = other.items_;
    pending_ = other.pending_;
    removedCount_ = other.removedCount_;
    if (depth_ == 0) Settle();
    return *this;
  }
  WalkList(WalkList&&) noexcept = default;
  WalkList& operator=(WalkList&&) noexcept = default;

  /// Appends an item (after the current walk, if one is running).
  void Add(T item) {
    if (depth_ > 0) {
      pending_.push_back(std::move(item));
    } else {
      items_.push_back(std::move(item));
    }
  }

  /// Calls visit(item) for each item in order; an item for which visit returns false is removed.
  template <class Visit>
  void Walk(Visit&& visit) {
    ++depth_;
    // Index-based: visit may append, which can reallocate items_ only outside a walk.
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (items_[i].removed) continue;
      if (!visit(items_[i])) MarkRemoved(items_[i]);
    }
    if (--depth_ == 0) Settle();
  }

  /// Marks one item of the list removed: a walk skips it from now on (the one handling it may
  /// finish its call) and it is compacted away after the walk.
  void Remove(T& item) {
    if (!item.removed) MarkRemoved(item);
    if (depth_ == 0) Settle();
  }

  /// Marks every item matching pred removed.
  template <class Pred>
  void RemoveIf(Pred&& pred) {
    for (T& item : items_) {
      if (!item.removed && pred(item)) MarkRemoved(item);
    }
    for (T& item : pending_) {
      if (!item.removed && pred(item)) MarkRemoved(item);
    }
    if (depth_ == 0) Settle();
  }

  /// Finds the first live item matching pred, or nullptr.
  template <class Pred>
  T* Find(Pred&& pred) {
    for (T& item : items_) {
      if (!item.removed && pred(item)) return &item;
    }
    for (T& item : pending_) {
      if (!item.removed && pred(item)) return &item;
    }
    return nullptr;
  }

  /// Calls see(item) for each live item, pending ones included, without walking.
  template <class See>
  void ForEachLive(See&& see) const {
    for (const T& item : items_) {
      if (!item.removed) see(item);
    }
    for (const T& item : pending_) {
      if (!item.removed) see(item);
    }
  }

  /// Number of live items, pending ones included.
  std::size_t size() const { return items_.size() + pending_.size() - removedCount_; }
  /// True when no live item is left.
  bool empty() const { return size() == 0; }
  /// True while a walk runs.
  bool walking() const { return depth_ > 0; }
  /// Drops everything (outside a walk only).
  void Clear() {
    items_.clear();
    pending_.clear();
    removedCount_ = 0;
  }

 private:
  void MarkRemoved(T& item) {
    item.removed = true;
    ++removedCount_;
  }

  void Settle() {
    if (removedCount_ > 0) {
      std::erase_if(items_, [](const T& item) { return item.removed; });
      std::erase_if(pending_, [](const T& item) { return item.removed; });
      removedCount_ = 0;
    }
    if (!pending_.empty()) {
      std::move(pending_.begin(), pending_.end(), std::back_inserter(items_));
      pending_.clear();
    }
  }

  std::vector<T> items_;
  std::vector<T> pending_;
  std::size_t removedCount_ = 0;
  int depth_ = 0;
};

}  // namespace engine
