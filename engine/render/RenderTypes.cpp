#include "engine/render/RenderTypes.h"

#include "engine/render/ImageFile.h"
#include "engine/scene/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/RenderableTypes.h"

namespace engine {

void RegisterRenderTypes() {
  RegisterRenderableTypes();
  Resources::RegisterLoader<Texture2D>(
      {".png"}, [](const std::filesystem::path& file, const std::string&) -> std::shared_ptr<Asset> {
        return ImageFile::Load(file);
      });
}

}  // namespace engine
