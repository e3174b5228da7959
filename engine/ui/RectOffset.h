#pragma once

#include "engine/core/Fields.h"

namespace engine {

/// Space kept free inside a layout group's rect, in canvas units.
struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  static void DeclareFields(Fields& f) {
    f.Add("left", &RectOffset::left).Add("right", &RectOffset::right).Add("top", &RectOffset::top).Add("bottom", &RectOffset::bottom);
  }
  /// left + right.
  int horizontal() const { return left + right; }
  /// top + bottom.
  int vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

}  // namespace engine
