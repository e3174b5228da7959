#pragma once

#include <optional>
#include <vector>

namespace icongen {

/// Places rectangles on horizontal shelves in the smallest power-of-two page that holds them.
class ShelfPacker {
 public:
  /// Width and height of one rectangle, in pixels.
  struct Size {
    int w = 0, h = 0;
  };
  /// Top-left corner of a placed rectangle.
  struct Position {
    int x = 0, y = 0;
  };
  /// A page size and the position of every rectangle, in the order given.
  struct Layout {
    int width = 0, height = 0;
    std::vector<Position> positions;
  };

  /// Packs the rectangles with `padding` pixels between neighbours into the smallest
  /// power-of-two page (square or twice as wide as high, up to maxSide each way); nothing when
  /// they do not fit. The same input always gives the same layout.
  static std::optional<Layout> Pack(const std::vector<Size>& sizes, int padding, int maxSide);

 private:
  /// Shelf placement on a page of the given size; false when something does not fit.
  static bool TryPage(const std::vector<Size>& sizes, const std::vector<size_t>& order, int padding, Layout& layout);
};

}  // namespace icongen
