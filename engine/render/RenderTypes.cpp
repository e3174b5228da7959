#include "engine/render/RenderTypes.h"

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/scene/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/RenderableTypes.h"

#include <utility>

namespace engine {
namespace {

AtlasEntryReader& EntryReader() {
  static AtlasEntryReader reader;
  return reader;
}

// Particles, meshes and lines draw their whole texture, so one named by an atlas entry must be
// that entry alone, never the atlas page around it.
std::shared_ptr<Asset> LoadTexture(const std::filesystem::path& file, const std::string& path) {
  if (path.find(':') == std::string::npos) return ImageFile::Load(file);
  if (!EntryReader()) {
    Log::Error("texture '{}' names an atlas entry, but nothing reads atlases here", path);
    return nullptr;
  }
  return EntryReader()(path);
}

}  // namespace

void RegisterRenderTypes() {
  RegisterRenderableTypes();
  Resources::RegisterLoader<Texture2D>({".png"}, LoadTexture);
}

void SetAtlasEntryReader(AtlasEntryReader read) { EntryReader() = std::move(read); }

}  // namespace engine
