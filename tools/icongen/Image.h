#pragma once

#include "tools/icongen/Rgba.h"

#include <cstdint>
#include <vector>

namespace icongen {

/// A sprite being drawn: float RGBA pixels with premultiplied alpha, so that layers composite
/// exactly; converted to 8-bit straight alpha when it goes into an atlas.
class Image {
 public:
  /// A fully transparent image of w x h pixels.
  Image(int w, int h);

  /// Width in pixels.
  int width() const { return width_; }
  /// Height in pixels.
  int height() const { return height_; }
  /// Composites a straight-alpha colour over pixel (x, y) with the given coverage 0..1.
  void Blend(int x, int y, const Rgba& colour, float coverage);
  /// The pixel's straight-alpha colour.
  Rgba At(int x, int y) const;
  /// 8-bit straight RGBA, row by row from the top. Fully transparent pixels take the colour of
  /// their visible neighbours, so that filtering at the edges does not darken them.
  std::vector<std::uint8_t> ToRgba8() const;

 private:
  int width_;
  int height_;
  std::vector<Rgba> pixels_;  // premultiplied
};

}  // namespace icongen
