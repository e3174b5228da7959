/*
 * Stores texels in a CPU buffer that may be dropped and refilled through a reader. Reads call
 * RestoreTexels first; writes call PrepareWrite, which makes the buffer full size and forgets the
 * reader. Writing does not raise the revision, so Apply must follow for a renderer to notice.
 */
#include "engine/scene/Texture2D.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {
namespace {

// Clamping first keeps the cast in range: 1.5 gives 255 and -0.2 gives 0.
std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

std::uint64_t NextUid() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace

// ByteSize reads the size and format, so those members must stay declared before pixels_.
Texture2D::Texture2D(int width, int height, TextureFormat format)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      format_(format),
      pixels_(ByteSize(), 0),
      uid_(NextUid()) {}

Texture2D::Texture2D(int width, int height, TextureFormat format, TexelReader reader)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      format_(format),
      released_(true),
      reader_(std::move(reader)),
      uid_(NextUid()) {}

std::size_t Texture2D::ByteSize() const {
  return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * bytesPerTexel();
}

const std::vector<std::uint8_t>& Texture2D::rawPixels() const {
  RestoreTexels();
  return pixels_;
}

// Swapping with an empty vector frees the memory, which clear() would keep.
void Texture2D::DropTexels() const {
  std::vector<std::uint8_t>().swap(pixels_);
  released_ = true;
}

void Texture2D::RestoreTexels() const {
  if (!released_) return;
  released_ = false;
  pixels_.resize(ByteSize());
  // A failed or wrongly sized read leaves a zeroed buffer of the right size, so indexing stays
  // valid. The reader is kept, so a later release leads to another attempt.
  if (!reader_(pixels_) || pixels_.size() != ByteSize()) {
    Log::Warning("texture '{}': its texels cannot be read; it reads as transparent", path());
    pixels_.assign(ByteSize(), 0);
  }
}

// Restoring needs the reader, so it comes before the reset. Passing false leaves the contents
// unspecified after a release; the caller must then overwrite every texel.
void Texture2D::PrepareWrite(bool keepsTexels) {
  if (keepsTexels) {
    RestoreTexels();
  } else if (released_) {
    released_ = false;
    pixels_.resize(ByteSize());
  }
  reader_ = nullptr;
}

Color Texture2D::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  RestoreTexels();
  // In an RGBA32 texture 4 wide, texel (2, 1) starts at byte (1 * 4 + 2) * 4 = 24.
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * bytesPerTexel()];
  if (format_ == TextureFormat::R8) {
    const float v = p[0] / 255.0f;
    return {v, v, v, v};
  }
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  PrepareWrite(true);
  WriteTexel(static_cast<std::size_t>(y) * width_ + x, color);
}

// Does no bounds check or restore; callers do both beforehand.
void Texture2D::WriteTexel(std::size_t index, const Color& color) {
  std::uint8_t* p = &pixels_[index * bytesPerTexel()];
  p[0] = ToByte(color.r);
  if (format_ == TextureFormat::R8) return;
  p[1] = ToByte(color.g);
  p[2] = ToByte(color.b);
  p[3] = ToByte(color.a);
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
  if (colors.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
    Log::Warning("Texture2D::SetPixels: {} colours for a {}x{} texture; nothing set", colors.size(), width_, height_);
    return;
  }
  // Comes after the size check, so a rejected call keeps the old texels and the reader.
  PrepareWrite(false);
  for (std::size_t i = 0; i < colors.size(); ++i) WriteTexel(i, colors[i]);
}

void Texture2D::Fill(const Color& color) {
  PrepareWrite(false);
  if (pixels_.empty()) return;
  WriteTexel(0, color);
  // Doubling copies: a handful of large memcpy calls instead of one per texel.
  for (std::size_t filled = bytesPerTexel(); filled < pixels_.size(); filled *= 2) {
    // Source and target never overlap, as at most the filled bytes are copied. For 12 bytes of
    // RGBA32, filled is 4, then 8, and the last copy is cut to 4.
    std::memcpy(pixels_.data() + filled, pixels_.data(), std::min(filled, pixels_.size() - filled));
  }
}

void Texture2D::SetRawPixels(const std::uint8_t* texels, std::size_t size) {
  if (texels == nullptr || size != ByteSize()) {
    Log::Warning("Texture2D::SetRawPixels: {} bytes for a {}x{} texture; nothing set", size, width_, height_);
    return;
  }
  PrepareWrite(false);
  std::memcpy(pixels_.data(), texels, size);
}

}  // namespace engine
