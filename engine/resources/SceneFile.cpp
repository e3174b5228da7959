/*
 * Connects scene names to scene files. The installed loader checks a name against the build list,
 * loads the file through Resources and builds it into the scene being loaded. The list is parsed
 * afresh on each request, from text that Resources may have cached.
 */
#include "engine/resources/SceneFile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/ContentBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {
namespace {

struct BuildList {
  std::string first;
  std::vector<std::string> scenes;
};

BuildList ReadBuildList() {
  BuildList list;
  auto text = Resources::Load<TextAsset>("Scenes/scenes");
  if (!text) return list;
  try {
    const auto json = nlohmann::json::parse(text->text());
    // A missing key gives the default, but a wrong type throws. With "first" as "Boot" and
    // "scenes" as 5, the error is logged and the list keeps "Boot" with no scenes.
    list.first = json.value("first", std::string());
    list.scenes = json.value("scenes", std::vector<std::string>());
  } catch (const nlohmann::json::exception& error) {
    Log::Error("Scenes/scenes.json: cannot read the build list: {}", error.what());
  }
  return list;
}

}  // namespace

bool SceneFile::Build() const {
  std::vector<std::string> problems;
  return ContentBuilder::BuildScene(*document_, true, problems);
}

bool SceneFile::Check(std::vector<std::string>& problems) const {
  Scene scratch("__check", -1);
  bool ok = false;
  SceneManager::Instance().BuildInto(scratch, [&] { ok = ContentBuilder::BuildScene(*document_, false, problems); });
  // Roots are gathered before any is destroyed, so destruction cannot disturb the walk. This also
  // runs after a failed build, which may leave objects behind.
  std::vector<Ref<GameObject>> roots;
  for (GameObject* root : scratch.GetRootGameObjects()) roots.emplace_back(root);
  for (const auto& root : roots) Object::DestroyImmediate(root.get());
  return ok;
}

void SceneFile::InstallLoader() {
  SceneManager::SetLoader([](const std::string& name, Scene&) {
    const auto list = ReadBuildList().scenes;
    // An unlisted name fails here, before its file is looked for, even if the file exists.
    if (std::find(list.begin(), list.end(), name) == list.end()) return false;
    auto file = Resources::Load<SceneFile>("Scenes/" + name);
    return file != nullptr && file->Build();
  });
}

std::string SceneFile::FirstScene() { return ReadBuildList().first; }

std::vector<std::string> SceneFile::BuildList() { return ReadBuildList().scenes; }

}  // namespace engine
