/*
 * Describes a picture as a rectangle of a shared texture, from which it derives either texture
 * coordinates or a separate texture holding just those texels.
 */
#include "engine/ui/Sprite.h"

#include "engine/scene/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, std::string name, const Rect& rect, const Vector4& border,
               const Vector2& pivot)
    : texture_(std::move(texture)), name_(std::move(name)), rect_(rect), border_(border), pivot_(pivot) {}

Rect Sprite::uvRect() const {
  // Without a usable size there is nothing to divide by, so the whole 0..1 range stands in.
  // Otherwise a rect at (64, 32) of 128x64 in a 256x128 texture gives (0.25, 0.25, 0.5, 0.5).
  if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return Rect(0, 0, 1, 1);
  const float w = static_cast<float>(texture_->width());
  const float h = static_cast<float>(texture_->height());
  return Rect(rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h);
}

std::shared_ptr<Texture2D> Sprite::CopyTexels() const {
  if (!texture_) return nullptr;
  const int pageWidth = texture_->width();
  const int x0 = std::clamp(static_cast<int>(std::lround(rect_.x)), 0, pageWidth);
  const int y0 = std::clamp(static_cast<int>(std::lround(rect_.y)), 0, texture_->height());
  // Clamped to what is left of the page past x0: on a page 100 wide, x 90 and width 20 copy 10
  // texels.
  const int width = std::clamp(static_cast<int>(std::lround(rect_.width)), 0, pageWidth - x0);
  const int height = std::clamp(static_cast<int>(std::lround(rect_.height)), 0, texture_->height() - y0);
  auto copy = std::make_shared<Texture2D>(width, height, texture_->format());
  copy->filterMode = texture_->filterMode;
  copy->wrapMode = texture_->wrapMode;
  if (width == 0 || height == 0) return copy;
  const std::size_t texelBytes = static_cast<std::size_t>(texture_->bytesPerTexel());
  const std::size_t rowBytes = static_cast<std::size_t>(width) * texelBytes;
  // A page that had let go of its texels reads them again for the copy, and lets them go after.
  const bool pageReleased = texture_->texelsReleased();
  const std::vector<std::uint8_t>& page = texture_->rawPixels();
  std::vector<std::uint8_t> texels(rowBytes * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Rows are page-wide in the source but packed in the copy: page width 100, x0 10, y0 2 and 4
    // bytes a texel start the first row at byte 840.
    const std::size_t from = (static_cast<std::size_t>(y0 + y) * pageWidth + x0) * texelBytes;
    std::memcpy(&texels[static_cast<std::size_t>(y) * rowBytes], &page[from], rowBytes);
  }
  // Comes after the last row is copied, since page refers to the texture's own texels.
  if (pageReleased) texture_->ReleaseTexels();
  copy->SetRawPixels(texels.data(), texels.size());
  return copy;
}

}  // namespace engine
