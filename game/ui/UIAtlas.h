#pragma once

#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"

#include <map>
#include <memory>
#include <string>

namespace game {

/// Sprites of the game's atlases ("UI/Game", "UI/Parking", "UI/Icon") by name, each looked up
/// once and remembered, a missing one too.
class UIAtlas {
 public:
  enum class AtlasType { Game = 0, Parking = 1, Icon = 2 };

  struct SpriteAtlasInfo {
    std::shared_ptr<engine::SpriteAtlas> spriteAtlas;
    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;
  };

  /// The named sprite of the type's atlas, or nullptr.
  static std::shared_ptr<engine::Sprite> GetSprite(AtlasType type, const std::string& name);
  /// The resource path of a type's atlas.
  static std::string AtlasPath(AtlasType type);
  /// How many times an atlas was asked for a sprite in this run (a lookup is made once per name).
  static int atlasQueries();

  /// The atlases and sprites looked up in one engine run: a new run looks them up again.
  struct State {
    std::map<AtlasType, SpriteAtlasInfo> atlas;
    int queries = 0;
  };
  /// This run's state.
  static State& Run();
};

}  // namespace game
