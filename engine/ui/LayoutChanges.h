#pragma once

#include <cstdint>

namespace engine {

/// A count that grows with every change that can alter what the interface's layout makes: a
/// rect's anchors, pivot, size or place, a local position written from outside the layout, a
/// parent or a sibling order, an element, fitter or group switched on or off, what fitters and
/// groups measure (a text and its font and sizes, a sprite) and their settings. The render
/// phase lays the interface out again only when the count moved since a layout that changed
/// nothing; a write of the value already held is no change.
class LayoutChanges {
 public:
  /// Records a change.
  static void Note() { ++count_; }
  /// The changes so far.
  static std::uint64_t count() { return count_; }
  /// Writes value into field, recording a change when it differs.
  template <class T, class U>
  static void Assign(T& field, U&& value) {
    if (field == value) return;
    field = static_cast<U&&>(value);
    Note();
  }

 private:
  static inline std::uint64_t count_ = 0;
};

}  // namespace engine
