/*
 * Holds the float pixels a sprite is painted on and turns them into bytes for the atlas. Blend
 * stacks layers in premultiplied form, At divides the alpha out again, and ToRgba8 reads through
 * At and then spreads edge colours outwards. Coordinates are not checked against the size, so
 * callers must stay inside the image.
 */
#include "tools/icongen/Image.h"

#include <algorithm>
#include <cmath>

namespace icongen {

namespace {

constexpr int kBleedPasses = 3;

// Clamps first, then rounds to nearest: 0.5 becomes 127.5 and so 128.
std::uint8_t ToByte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Image::Image(int w, int h) : width_(w), height_(h), pixels_(size_t(w) * size_t(h), Rgba{0, 0, 0, 0}) {}

void Image::Blend(int x, int y, const Rgba& colour, float coverage) {
  const float alpha = std::clamp(colour.a * coverage, 0.0f, 1.0f);
  if (alpha <= 0) return;
  Rgba& dst = pixels_[size_t(y) * size_t(width_) + size_t(x)];
  const float keep = 1 - alpha;
  // The source is multiplied by its alpha here, the stored pixel already is. White at 0.5 over an
  // empty pixel stores 0.5 in all channels; a second such layer gives 0.5 + 0.5 * 0.5 = 0.75.
  dst = {colour.r * alpha + dst.r * keep, colour.g * alpha + dst.g * keep, colour.b * alpha + dst.b * keep,
         alpha + dst.a * keep};
}

Rgba Image::At(int x, int y) const {
  const Rgba& p = pixels_[size_t(y) * size_t(width_) + size_t(x)];
  // An empty pixel has no colour to recover, and dividing by its alpha would be a division by
  // zero.
  if (p.a <= 0) return {0, 0, 0, 0};
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

std::vector<std::uint8_t> Image::ToRgba8() const {
  std::vector<std::uint8_t> out(size_t(width_) * size_t(height_) * 4, 0);
  std::vector<bool> known(size_t(width_) * size_t(height_), false);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Rgba c = At(x, y);
      const size_t i = size_t(y) * size_t(width_) + size_t(x);
      out[i * 4 + 3] = ToByte(c.a);
      // Tests the rounded byte, so a pixel too faint to show counts as transparent and takes its
      // colour from the neighbours.
      if (out[i * 4 + 3] == 0) continue;
      out[i * 4 + 0] = ToByte(c.r);
      out[i * 4 + 1] = ToByte(c.g);
      out[i * 4 + 2] = ToByte(c.b);
      known[i] = true;
    }
  }
  // Grow the visible colours a few pixels into the transparent surroundings (alpha stays 0).
  for (int pass = 0; pass < kBleedPasses; ++pass) {
    // New pixels are marked in a copy, so each pass grows the colour by exactly one pixel whatever
    // the scan direction.
    std::vector<bool> next = known;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const size_t i = size_t(y) * size_t(width_) + size_t(x);
        if (known[i]) continue;
        int sum[3] = {0, 0, 0};
        int count = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
            const size_t n = size_t(ny) * size_t(width_) + size_t(nx);
            if (!known[n]) continue;
            for (int ch = 0; ch < 3; ++ch) sum[ch] += out[n * 4 + size_t(ch)];
            ++count;
          }
        }
        // Nothing known nearby yet; a later pass may reach this pixel, otherwise it stays black.
        if (count == 0) continue;
        for (int ch = 0; ch < 3; ++ch) out[i * 4 + size_t(ch)] = std::uint8_t(sum[ch] / count);
        next[i] = true;
      }
    }
    known = std::move(next);
  }
  return out;
}

}  // namespace icongen
