/*
 * Turns content files into assets and hooks them into resource and scene loading. One function
 * template serves both types, which differ only in the class wrapped around the parsed document.
 */
#include "engine/resources/ResourceTypes.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/resources/ContentDocument.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneFile.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

template <class T>
std::shared_ptr<Asset> LoadDocument(const std::filesystem::path& file, const std::string&) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<std::string> problems;
  auto document = ContentDocument::Parse(text.str(), file.string(), problems);
  for (const std::string& problem : problems) Log::Error("{}", problem);
  // Null makes Resources::Load return null without caching, so a later load reads the file again.
  return document ? std::make_shared<T>(std::move(document)) : nullptr;
}

}  // namespace

void RegisterResourceTypes() {
  ComponentTypes::RegisterCoreTypes();
  // Both extensions also end in the text loader's ".json"; Resources::TypeOfFile settles that by
  // the longer match.
  Resources::RegisterLoader<Prefab>({".prefab.json"}, LoadDocument<Prefab>);
  Resources::RegisterLoader<SceneFile>({".scene.json"}, LoadDocument<SceneFile>);
  SceneFile::InstallLoader();
}

}  // namespace engine
