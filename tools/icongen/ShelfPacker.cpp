#include "tools/icongen/ShelfPacker.h"

#include <algorithm>
#include <numeric>

namespace icongen {

std::optional<ShelfPacker::Layout> ShelfPacker::Pack(const std::vector<Size>& sizes, int padding, int maxSide) {
  // Tallest first keeps shelves full; ties fall back to width and then input order, so the
  // layout never depends on the sort's stability.
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (sizes[a].h != sizes[b].h) return sizes[a].h > sizes[b].h;
    if (sizes[a].w != sizes[b].w) return sizes[a].w > sizes[b].w;
    return a < b;
  });
  for (int side = 1; side <= maxSide; side *= 2) {
    // At each step try the wide half page first, then the square page.
    for (const Size page : {Size{side, side / 2}, Size{side, side}}) {
      if (page.h < 1) continue;
      Layout layout{page.w, page.h, std::vector<Position>(sizes.size())};
      if (TryPage(sizes, order, padding, layout)) return layout;
    }
  }
  return std::nullopt;
}

bool ShelfPacker::TryPage(const std::vector<Size>& sizes, const std::vector<size_t>& order, int padding,
                          Layout& layout) {
  int x = 0;
  int y = 0;
  int shelfHeight = 0;
  for (const size_t i : order) {
    const Size s = sizes[i];
    if (s.w <= 0 || s.h <= 0 || s.w > layout.width) return false;
    if (x > 0 && x + s.w > layout.width) {
      y += shelfHeight + padding;
      x = 0;
      shelfHeight = 0;
    }
    if (y + s.h > layout.height) return false;
    layout.positions[i] = {x, y};
    x += s.w + padding;
    shelfHeight = std::max(shelfHeight, s.h);
  }
  return true;
}

}  // namespace icongen
