/*
 * Checks the shelf packer from the outside: sizes go in, and the page and positions that come out
 * are judged by rules, not by fixed coordinates. The helper tests any layout for bounds, padding
 * and power-of-two sides, so the packing strategy can change without breaking these tests. The
 * cases around it pin the page size, the refusals and the repeatability. Padding 2 and a largest
 * side of 2048 are used throughout.
 */
#include "tools/icongen/ShelfPacker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace icongen {
namespace {

using Size = ShelfPacker::Size;

// A power of two has a single set bit, so clearing the lowest one leaves 0: 64 & 63 is 0, while 96
// & 95 is 64. Zero needs the separate test because it would pass the bit test.
bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Every rectangle inside the page and at least `padding` pixels from every other one.
void ExpectValidLayout(const std::vector<Size>& sizes, const ShelfPacker::Layout& layout, int padding) {
  // The loops below index positions by the sizes, so a count mismatch has to end the helper here.
  // ASSERT leaves this function only; the calling test goes on.
  ASSERT_EQ(layout.positions.size(), sizes.size());
  EXPECT_TRUE(IsPowerOfTwo(layout.width)) << layout.width;
  EXPECT_TRUE(IsPowerOfTwo(layout.height)) << layout.height;
  for (size_t i = 0; i < sizes.size(); ++i) {
    const auto a = layout.positions[i];
    EXPECT_GE(a.x, 0);
    EXPECT_GE(a.y, 0);
    EXPECT_LE(a.x + sizes[i].w, layout.width);
    EXPECT_LE(a.y + sizes[i].h, layout.height);
    for (size_t j = i + 1; j < sizes.size(); ++j) {
      const auto b = layout.positions[j];
      // One separated axis is enough. With padding 2, a 60 wide rectangle at x 0 needs its right
      // neighbour at x 62 or beyond.
      const bool apart = a.x + sizes[i].w + padding <= b.x || b.x + sizes[j].w + padding <= a.x ||
                         a.y + sizes[i].h + padding <= b.y || b.y + sizes[j].h + padding <= a.y;
      EXPECT_TRUE(apart) << "rectangles " << i << " and " << j << " are closer than the padding";
    }
  }
}

struct FitCase {
  std::string name;
  std::vector<Size> sizes;
  int expectedWidth;
  int expectedHeight;
};

TEST(ShelfPacker, PacksIntoTheSmallestPowerOfTwoPage) {
  // Four squares and three gaps take 4 * 60 + 3 * 2 = 246 pixels, so a 4 x 4 grid fits a side of
  // 256.
  std::vector<Size> sixteenSquares(16, Size{60, 60});
  // These areas add up to 156672 pixels, more than the 131072 of a 512 x 256 page.
  std::vector<Size> mixed{{256, 128}, {128, 128}, {192, 192}, {16, 16}, {64, 40}, {256, 256}, {48, 48}};
  const std::vector<FitCase> cases{
      {"one small sprite", {{100, 50}}, 128, 64},
      {"a sprite exactly the page size", {{256, 256}}, 256, 256},
      {"sixteen squares with padding need a 256 page", sixteenSquares, 256, 256},
      {"mixed sizes", mixed, 512, 512},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto layout = ShelfPacker::Pack(c.sizes, 2, 2048);
    ASSERT_TRUE(layout.has_value());
    ExpectValidLayout(c.sizes, *layout, 2);
    EXPECT_EQ(layout->width, c.expectedWidth);
    EXPECT_EQ(layout->height, c.expectedHeight);
  }
}

TEST(ShelfPacker, RefusesWhatCannotFit) {
  // The first case is one pixel too wide; the second needs 5 * 1024 * 1024 pixels where the page
  // has 4 * 1024 * 1024.
  const std::vector<std::pair<std::string, std::vector<Size>>> cases{
      {"wider than the largest page", {{2049, 10}}},
      {"more area than the largest page", std::vector<Size>(5, Size{1024, 1024})},
      {"an empty rectangle", {{0, 10}}},
  };
  for (const auto& [name, sizes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ShelfPacker::Pack(sizes, 2, 2048).has_value());
  }
}

TEST(ShelfPacker, SameInputGivesSameLayout) {
  const std::vector<Size> sizes{{128, 128}, {64, 128}, {128, 64}, {128, 128}, {32, 32}, {200, 90}};
  const auto first = ShelfPacker::Pack(sizes, 2, 2048);
  const auto second = ShelfPacker::Pack(sizes, 2, 2048);
  // Both results are dereferenced below, so an empty one must stop the test.
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->width, second->width);
  EXPECT_EQ(first->height, second->height);
  for (size_t i = 0; i < sizes.size(); ++i) {
    EXPECT_EQ(first->positions[i].x, second->positions[i].x);
    EXPECT_EQ(first->positions[i].y, second->positions[i].y);
  }
}

}  // namespace
}  // namespace icongen
