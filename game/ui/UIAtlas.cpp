/*
 * Finds sprites through two levels of cache, the atlas by type and then the sprite by name. Both
 * fill on first request and live in the state of the current engine run, which also holds the
 * query counter.
 */
#include "game/ui/UIAtlas.h"

#include "engine/core/PerRun.h"
#include "engine/resources/Resources.h"

namespace game {

UIAtlas::State& UIAtlas::Run() {
  static engine::PerRun<State> state;
  return state.get();
}

std::string UIAtlas::AtlasPath(AtlasType type) {
  switch (type) {
    case AtlasType::Game: return "UI/Game";
    case AtlasType::Parking: return "UI/Parking";
    case AtlasType::Icon: return "UI/Icon";
  }
  return "UI/Game";
}

std::shared_ptr<engine::Sprite> UIAtlas::GetSprite(AtlasType type, const std::string& name) {
  State& s = Run();
  auto entry = s.atlas.find(type);
  if (entry == s.atlas.end()) {
    entry = s.atlas.emplace(type, SpriteAtlasInfo{engine::Resources::Load<engine::SpriteAtlas>(AtlasPath(type)), {}}).first;
  }
  SpriteAtlasInfo& info = entry->second;
  auto sprite = info.sprites.find(name);
  if (sprite == info.sprites.end()) {
    // Counted before the atlas is checked, so a name asked of a null atlas adds one as well.
    ++s.queries;
    sprite = info.sprites.emplace(name, info.spriteAtlas ? info.spriteAtlas->GetSprite(name) : nullptr).first;
  }
  return sprite->second;
}

int UIAtlas::atlasQueries() { return Run().queries; }

}  // namespace game
