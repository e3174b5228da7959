#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Asset;
class Texture2D;

/// Reads sprites and sprite atlases from content: the resource loaders the UI registers.
class SpriteLoader {
 public:
  /// Registers the Sprite and SpriteAtlas loaders with Resources, and reads the textures named
  /// by atlas entries (see SetAtlasEntryReader).
  static void Register();
  /// The atlas described by a "<name>.atlas.json" file; nullptr (logged, naming the file and the
  /// key) when the description or its texture is bad.
  static std::shared_ptr<Asset> LoadAtlas(const std::filesystem::path& file, const std::string& path);
  /// A sprite: "Folder/Atlas:entry" from an atlas, or a plain path as one whole PNG.
  static std::shared_ptr<Asset> LoadSprite(const std::filesystem::path& file, const std::string& path);
  /// A PNG texture by resource path, through the cached texture loader when one is registered,
  /// else read from the file.
  static std::shared_ptr<Texture2D> LoadTexture(const std::filesystem::path& file, const std::string& path);
};

}  // namespace engine
