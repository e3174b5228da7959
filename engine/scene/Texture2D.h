#pragma once

#include "engine/core/Asset.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <functional>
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
///
/// A texture whose texels can be read again (one loaded from a file) reads them only when first
/// needed and lets go of its CPU copy once a renderer holds its own; reading its texels
/// afterwards reads them again, so to its users it behaves as if the copy had stayed.
class Texture2D final : public Asset {
 public:
  /// Reads the texels again into the buffer, sized for the whole texture in its format, bottom
  /// row first; false when they cannot be read.
  using TexelReader = std::function<bool(std::vector<std::uint8_t>&)>;

  /// A width x height texture, cleared to transparent black.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
  /// A width x height texture whose texels reader reads when they are first needed (a picture
  /// file): it holds none until then, and may let them go again (ReleaseTexels).
  Texture2D(int width, int height, TextureFormat format, TexelReader reader);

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
  const std::vector<std::uint8_t>& rawPixels() const;

  /// Drops the CPU copy of texels that can be read again (a renderer calls it once it holds
  /// its own copy); does nothing for a texture without a reader. Writing to a texture forgets
  /// its reader: the texels then exist only here.
  void ReleaseTexels() const {
    if (reader_ && !released_) DropTexels();
  }
  /// True while the CPU copy is dropped.
  bool texelsReleased() const { return released_; }
  /// Increases with each Apply; the renderer re-uploads when it changes.
  unsigned revision() const { return revision_; }
  /// A number unique to this texture in the process (GPU caches key on it, not on addresses).
  std::uint64_t uid() const { return uid_; }

  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode wrapMode = WrapMode::Clamp;

 private:
  std::size_t ByteSize() const;
  void WriteTexel(std::size_t index, const Color& color);
  void DropTexels() const;
  // Brings back dropped texels before a read, or before a write that keeps some of them.
  void RestoreTexels() const;
  // Before any write: the texels are about to differ from what the reader would read.
  void PrepareWrite(bool keepsTexels);

  int width_;
  int height_;
  TextureFormat format_;
  mutable std::vector<std::uint8_t> pixels_;
  mutable bool released_ = false;
  TexelReader reader_;
  unsigned revision_ = 1;
  std::uint64_t uid_;
};

}  // namespace engine
