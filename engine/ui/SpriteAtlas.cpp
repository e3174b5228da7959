/*
 * Keeps an atlas's sprites in a map for lookup by name, next to a list of names in the order
 * given.
 */
#include "engine/ui/SpriteAtlas.h"

#include "engine/ui/Sprite.h"

#include <utility>

namespace engine {

SpriteAtlas::SpriteAtlas(std::shared_ptr<Texture2D> texture, std::vector<std::shared_ptr<Sprite>> sprites)
    : texture_(std::move(texture)) {
  for (auto& sprite : sprites) {
    names_.push_back(sprite->name());
    // For a repeated name the later sprite replaces the earlier one.
    sprites_[sprite->name()] = std::move(sprite);
  }
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
  auto found = sprites_.find(name);
  return found != sprites_.end() ? found->second : nullptr;
}

}  // namespace engine
