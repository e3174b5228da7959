/*
 * Builds sprites and atlases from content files and registers the loaders that do so with
 * Resources. LoadAtlas parses the JSON description, loads its texture and turns each entry into a
 * Sprite through ReadSprite; one bad entry fails the whole atlas. LoadSprite either wraps a whole
 * PNG or, for a path with a colon, loads the atlas through Resources and looks the entry up.
 * Register has to run before such a path can be loaded, because that lookup relies on the atlas
 * loader. Bad descriptions are logged and give nullptr.
 */
#include "engine/ui/SpriteLoader.h"

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

namespace engine {
namespace {

using nlohmann::json;

constexpr const char* kAtlasExtension = ".atlas.json";

// Reads an array of count numbers at key, or the fallback when the key is absent.
bool ReadNumbers(const json& entry, const char* key, std::size_t count, std::vector<float>& out,
                 const std::filesystem::path& file, const std::string& where) {
  // An absent key counts as success and leaves out untouched, so the caller's default stands.
  if (!entry.contains(key)) return true;
  const json& value = entry[key];
  if (!value.is_array() || value.size() != count) {
    Log::Error("{}: {}.{} must be an array of {} numbers", file.string(), where, key, count);
    return false;
  }
  out.clear();
  for (const json& number : value) {
    if (!number.is_number()) {
      Log::Error("{}: {}.{} must hold numbers", file.string(), where, key);
      return false;
    }
    out.push_back(number.get<float>());
  }
  return true;
}

// One sprite of the atlas; rect is given from the top-left of the image as image editors show it.
std::shared_ptr<Sprite> ReadSprite(const json& entry, std::size_t index, const std::shared_ptr<Texture2D>& texture,
                                   const std::filesystem::path& file) {
  const std::string where = "sprites[" + std::to_string(index) + "]";
  if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
    Log::Error("{}: {}.name is missing or not a text", file.string(), where);
    return nullptr;
  }
  const std::string name = entry["name"].get<std::string>();
  std::vector<float> rect;
  std::vector<float> border{0, 0, 0, 0};
  std::vector<float> pivot{0.5f, 0.5f};
  // rect has no default, so its absence is caught here; ReadNumbers would accept it and leave the
  // vector empty for the indexing below.
  if (!entry.contains("rect")) {
    Log::Error("{}: {}.rect is missing (sprite '{}')", file.string(), where, name);
    return nullptr;
  }
  if (!ReadNumbers(entry, "rect", 4, rect, file, where) || !ReadNumbers(entry, "border", 4, border, file, where) ||
      !ReadNumbers(entry, "pivot", 2, pivot, file, where)) {
    return nullptr;
  }
  const float texW = static_cast<float>(texture->width());
  const float texH = static_cast<float>(texture->height());
  // A rect may touch the texture's far edges but not pass them, and an empty one is refused.
  if (rect[0] < 0 || rect[1] < 0 || rect[2] <= 0 || rect[3] <= 0 || rect[0] + rect[2] > texW || rect[1] + rect[3] > texH) {
    Log::Error("{}: {}.rect of sprite '{}' lies outside the {}x{} texture", file.string(), where, name,
               texture->width(), texture->height());
    return nullptr;
  }
  for (float b : border) {
    if (b < 0) {
      Log::Error("{}: {}.border of sprite '{}' is negative", file.string(), where, name);
      return nullptr;
    }
  }
  // Borders run left, bottom, right, top, so 0 and 2 share the width and 1 and 3 the height. Equal
  // sums pass and leave no middle.
  if (border[0] + border[2] > rect[2] || border[1] + border[3] > rect[3]) {
    Log::Error("{}: {}.border of sprite '{}' is wider than the sprite", file.string(), where, name);
    return nullptr;
  }
  // Flips y from a top-left to a lower-left origin: in a texture 256 high, y 16 with height 32
  // becomes 256 - 16 - 32 = 208.
  const Rect bottomUp(rect[0], texH - rect[1] - rect[3], rect[2], rect[3]);
  return std::make_shared<Sprite>(texture, name, bottomUp, Vector4(border[0], border[1], border[2], border[3]),
                                  Vector2(pivot[0], pivot[1]));
}

// "UI/Game:btn_start" gives "UI/Game"; without a colon find returns npos and substr keeps the
// whole path.
std::string FilePart(const std::string& path) { return path.substr(0, path.find(':')); }

std::string ParentFolder(const std::string& resourcePath) {
  // The slash is kept so that a file name can be appended directly; a path without one gives an
  // empty folder.
  const auto slash = resourcePath.rfind('/');
  return slash == std::string::npos ? std::string() : resourcePath.substr(0, slash + 1);
}

}  // namespace

void SpriteLoader::Register() {
  Resources::RegisterLoader<SpriteAtlas>({kAtlasExtension}, LoadAtlas);
  Resources::RegisterLoader<Sprite>({kAtlasExtension, ".png"}, LoadSprite);
  // Lets an atlas entry serve where a texture is wanted, by copying its texels out of the page.
  SetAtlasEntryReader([](const std::string& path) -> std::shared_ptr<Texture2D> {
    auto sprite = Resources::Load<Sprite>(path);
    return sprite ? sprite->CopyTexels() : nullptr;
  });
}

std::shared_ptr<Texture2D> SpriteLoader::LoadTexture(const std::filesystem::path& file, const std::string& path) {
  // Through the cache when the texture loader is registered, so an atlas page is read once.
  if (Resources::Locate(path, typeid(Texture2D))) return Resources::Load<Texture2D>(path);
  return ImageFile::Load(file);
}

std::shared_ptr<Asset> SpriteLoader::LoadAtlas(const std::filesystem::path& file, const std::string& path) {
  std::ifstream in(file);
  // The false turns parse exceptions off: broken text, or a file that did not open, gives a
  // discarded value, caught below.
  json doc = json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("{}: not a JSON object", file.string());
    return nullptr;
  }
  if (!doc.contains("texture") || !doc["texture"].is_string()) {
    Log::Error("{}: texture is missing or not a text", file.string());
    return nullptr;
  }
  const std::string textureName = doc["texture"].get<std::string>();
  // The name is joined to the atlas's folder both as a file and as a resource path, so it must be
  // a bare file name.
  if (textureName.find("..") != std::string::npos || textureName.find('/') != std::string::npos) {
    Log::Error("{}: texture '{}' must name a file next to the atlas", file.string(), textureName);
    return nullptr;
  }
  const std::filesystem::path textureFile = file.parent_path() / textureName;
  const std::string textureStem = std::filesystem::path(textureName).stem().string();
  // For the atlas "UI/Game" and texture "Game.png" the resource path is "UI/Game".
  auto texture = LoadTexture(textureFile, ParentFolder(FilePart(path)) + textureStem);
  if (!texture) {
    Log::Error("{}: texture '{}' cannot be read", file.string(), textureName);
    return nullptr;
  }
  if (!doc.contains("sprites") || !doc["sprites"].is_array()) {
    Log::Error("{}: sprites is missing or not an array", file.string());
    return nullptr;
  }
  std::vector<std::shared_ptr<Sprite>> sprites;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < doc["sprites"].size(); ++i) {
    auto sprite = ReadSprite(doc["sprites"][i], i, texture, file);
    if (!sprite) return nullptr;
    // SpriteAtlas keeps one sprite per name, so a duplicate would silently drop the earlier one.
    if (!seen.insert(sprite->name()).second) {
      Log::Error("{}: sprites[{}].name '{}' appears twice", file.string(), i, sprite->name());
      return nullptr;
    }
    // The same form LoadSprite takes, for example "UI/Game:btn_start".
    sprite->SetPath(FilePart(path) + ":" + sprite->name());
    sprites.push_back(std::move(sprite));
  }
  return std::make_shared<SpriteAtlas>(texture, std::move(sprites));
}

std::shared_ptr<Asset> SpriteLoader::LoadSprite(const std::filesystem::path& file, const std::string& path) {
  const auto colon = path.find(':');
  const bool isAtlas = file.string().ends_with(kAtlasExtension);
  if (colon == std::string::npos) {
    if (isAtlas) {
      Log::Error("sprite '{}' names an atlas; add ':<sprite name>'", path);
      return nullptr;
    }
    auto texture = LoadTexture(file, path);
    if (!texture) return nullptr;
    const Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return std::make_shared<Sprite>(texture, file.stem().string(), whole);
  }
  if (!isAtlas) {
    Log::Error("sprite '{}': no atlas description {}{} was found", path, FilePart(path), kAtlasExtension);
    return nullptr;
  }
  auto atlas = Resources::Load<SpriteAtlas>(FilePart(path));
  if (!atlas) return nullptr;
  // Everything after the first colon is the name, so "UI/Game:a:b" looks up "a:b".
  auto sprite = atlas->GetSprite(path.substr(colon + 1));
  if (!sprite) Log::Error("{}: the atlas has no sprite named '{}'", file.string(), path.substr(colon + 1));
  return sprite;
}

}  // namespace engine
