#pragma once

#include "engine/core/Asset.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite;
class Texture2D;

/// A texture packed with named sprites, read from "<name>.atlas.json" next to its PNG.
class SpriteAtlas : public Asset {
 public:
  /// An atlas over one texture, with its sprites.
  SpriteAtlas(std::shared_ptr<Texture2D> texture, std::vector<std::shared_ptr<Sprite>> sprites);

  /// The sprite of a name, or nullptr.
  std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
  /// The sprite names in file order.
  const std::vector<std::string>& names() const { return names_; }
  /// The packed texture.
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }

 private:
  std::shared_ptr<Texture2D> texture_;
  std::map<std::string, std::shared_ptr<Sprite>> sprites_;
  std::vector<std::string> names_;
};

}  // namespace engine
