/*
 * Packs glyph bitmaps into shared texture pages, left to right along shelves that stack upwards.
 * Add works on the newest page only, using the cursor and the shelf height, and AddPage resets
 * both for a fresh page.
 */
#include "engine/ui/GlyphAtlas.h"

#include "engine/scene/Texture2D.h"

namespace engine {
namespace {

// Empty texels between glyphs keep bilinear sampling from bleeding a neighbour in.
constexpr int kPadding = 1;

}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
  static GlyphAtlas atlas;
  return atlas;
}

void GlyphAtlas::AddPage() {
  pages_.push_back(std::make_shared<Texture2D>(kPageSize, kPageSize, TextureFormat::R8));
  cursorX_ = kPadding;
  cursorY_ = kPadding;
  shelfHeight_ = 0;
}

std::optional<GlyphAtlas::Placement> GlyphAtlas::Add(int width, int height, const std::uint8_t* coverage, int pitch) {
  // Padding is needed on both sides, so the largest bitmap accepted is 1022 texels each way.
  if (width <= 0 || height <= 0 || width + 2 * kPadding > kPageSize || height + 2 * kPadding > kPageSize) {
    return std::nullopt;
  }
  if (pages_.empty()) AddPage();
  // The row is full, so a new shelf starts above the tallest glyph of this one.
  if (cursorX_ + width + kPadding > kPageSize) {
    cursorX_ = kPadding;
    cursorY_ += shelfHeight_ + kPadding;
    shelfHeight_ = 0;
  }
  if (cursorY_ + height + kPadding > kPageSize) AddPage();
  Texture2D& page = *pages_.back();
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* source = coverage + static_cast<std::ptrdiff_t>(row) * pitch;
    // With a height of 10 and the cursor at 1, row 0 lands on y 10 and row 9 on y 1.
    const int y = cursorY_ + height - 1 - row;  // bitmap rows run down, texture rows up
    for (int x = 0; x < width; ++x) {
      const float c = static_cast<float>(source[x]) / 255.0f;
      page.SetPixel(cursorX_ + x, y, Color(c, c, c, c));
    }
  }
  page.Apply();
  const float size = static_cast<float>(kPageSize);
  // The raw page pointer stays valid as pages_ grows, since the vector holds shared pointers and
  // not the textures themselves.
  Placement placement{&page, Rect(static_cast<float>(cursorX_) / size, static_cast<float>(cursorY_) / size,
                                  static_cast<float>(width) / size, static_cast<float>(height) / size)};
  cursorX_ += width + kPadding;
  if (height > shelfHeight_) shelfHeight_ = height;
  return placement;
}

}  // namespace engine
