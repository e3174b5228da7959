#pragma once

#include "engine/math/Rect.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Texture2D;

/// The textures glyphs are rasterised into, shared by every font: 1024 x 1024 pages filled
/// shelf by shelf, a new page added when one is full. The pages hold one channel (R8), the
/// glyph's coverage, so text draws with alphaMask set.
class GlyphAtlas {
 public:
  /// Side of a page in texels.
  static constexpr int kPageSize = 1024;

  /// Where a bitmap was placed.
  struct Placement {
    const Texture2D* texture = nullptr;
    Rect uv;  ///< The bitmap's area in texture coordinates.
  };

  /// The atlas shared by all fonts.
  static GlyphAtlas& Shared();

  /// Copies a coverage bitmap (rows from the top, pitch bytes apart) into free space; nullopt
  /// when it is larger than a page.
  std::optional<Placement> Add(int width, int height, const std::uint8_t* coverage, int pitch);
  /// The pages so far.
  const std::vector<std::shared_ptr<Texture2D>>& pages() const { return pages_; }

 private:
  void AddPage();

  std::vector<std::shared_ptr<Texture2D>> pages_;
  int cursorX_ = 0;
  int cursorY_ = 0;
  int shelfHeight_ = 0;
};

}  // namespace engine
