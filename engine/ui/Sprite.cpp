#include "engine/ui/Sprite.h"

#include "engine/scene/Texture2D.h"

#include <utility>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, std::string name, const Rect& rect, const Vector4& border,
               const Vector2& pivot)
    : texture_(std::move(texture)), name_(std::move(name)), rect_(rect), border_(border), pivot_(pivot) {}

Rect Sprite::uvRect() const {
  if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return Rect(0, 0, 1, 1);
  const float w = static_cast<float>(texture_->width());
  const float h = static_cast<float>(texture_->height());
  return Rect(rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h);
}

}  // namespace engine
