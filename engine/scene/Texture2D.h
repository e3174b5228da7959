#pragma once

#include "engine/core/Asset.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <vector>

namespace engine {

/// How a texture is sampled between texels.
enum class FilterMode { Point, Bilinear };
/// How a texture repeats outside [0, 1].
enum class WrapMode { Clamp, Repeat };
/// How texels are stored: four 8-bit channels, or one 8-bit channel (coverage, as glyphs need)
/// that reads back, and samples, as the same value in every channel.
enum class TextureFormat { RGBA32, R8 };

/// An image kept on the CPU and uploaded to the GPU by the renderer when it changed: PNG files
/// load into one, and code draws into one (the ripple display, the glyph atlas).
class Texture2D final : public Asset {
 public:
  /// A width x height texture, cleared to transparent black.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  /// Bytes a texel takes: 4 for RGBA32, 1 for R8.
  int bytesPerTexel() const { return format_ == TextureFormat::R8 ? 1 : 4; }

  /// The texel at x, y (origin at the lower left); clear outside the texture.
  Color GetPixel(int x, int y) const;
  /// Sets one texel (an R8 texture keeps the red channel); ignored outside the texture.
  void SetPixel(int x, int y, const Color& color);
  /// Sets every texel, row by row from the bottom; the count must be width * height.
  void SetPixels(const std::vector<Color>& colors);
  /// Sets every texel to one colour.
  void Fill(const Color& color);
  /// Copies raw rows in the texture's format (from the bottom row up) into it.
  void SetRawPixels(const std::uint8_t* texels, std::size_t size);
  /// Marks the texture for upload before its next use.
  void Apply() { ++revision_; }

  /// Raw texels in the texture's format, bottom row first.
  const std::vector<std::uint8_t>& rawPixels() const { return pixels_; }
  /// Increases with each Apply; the renderer re-uploads when it changes.
  unsigned revision() const { return revision_; }
  /// A number unique to this texture in the process (GPU caches key on it, not on addresses).
  std::uint64_t uid() const { return uid_; }

  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode wrapMode = WrapMode::Clamp;

 private:
  void WriteTexel(std::size_t index, const Color& color);

  int width_;
  int height_;
  TextureFormat format_;
  std::vector<std::uint8_t> pixels_;
  unsigned revision_ = 1;
  std::uint64_t uid_;
};

}  // namespace engine
