#include "game/ui/UIAtlas.h"

#include "engine/resources/Resources.h"

namespace game {
namespace {
int queries = 0;
}  // namespace

std::map<UIAtlas::AtlasType, UIAtlas::SpriteAtlasInfo> UIAtlas::atlas;

std::string UIAtlas::AtlasPath(AtlasType type) {
  switch (type) {
    case AtlasType::Game: return "UI/Game";
    case AtlasType::Parking: return "UI/Parking";
    case AtlasType::Icon: return "UI/Icon";
  }
  return "UI/Game";
}

std::shared_ptr<engine::Sprite> UIAtlas::GetSprite(AtlasType type, const std::string& name) {
  auto entry = atlas.find(type);
  if (entry == atlas.end()) {
    entry = atlas.emplace(type, SpriteAtlasInfo{engine::Resources::Load<engine::SpriteAtlas>(AtlasPath(type)), {}}).first;
  }
  SpriteAtlasInfo& info = entry->second;
  auto sprite = info.sprites.find(name);
  if (sprite == info.sprites.end()) {
    ++queries;
    sprite = info.sprites.emplace(name, info.spriteAtlas ? info.spriteAtlas->GetSprite(name) : nullptr).first;
  }
  return sprite->second;
}

int UIAtlas::atlasQueries() { return queries; }

}  // namespace game
