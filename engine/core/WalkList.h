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
  /// A copy holds the live items, settled: it is not being walked, whatever the original is.
  WalkList(const WalkList& other) { other.ForEachLive([this](const T& item) { items_.push_back(item); }); }
  WalkList& operator=(const WalkList& other) {
    if (this == &other) return *this;
    std::vector<T> live;
    other.ForEachLive([&live](const T& item) { live.push_back(item); });
    if (depth_ == 0) {
      items_ = std::move(live);
      pending_.clear();
      removedCount_ = 0;
    } else {
      // Being walked: the old items are skipped from now on, the new ones come after the walk.
      for (T& item : items_) {
        if (!item.removed) MarkRemoved(item);
      }
      for (T& item : pending_) {
        if (!item.removed) MarkRemoved(item);
      }
      for (T& item : live) pending_.push_back(std::move(item));
    }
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
