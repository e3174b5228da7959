/*
 * Builds one original from the document on first use and serves copies by cloning it. Both
 * Instantiate methods go through Template, so the document is not built again while that original
 * lives. Whether a plain copy is active is read from the document, not from the original.
 */
#include "engine/resources/Prefab.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/ContentBuilder.h"

namespace engine {

Prefab::~Prefab() {
  if (!Application::Running()) return;
  if (GameObject* built = template_.get()) Object::DestroyImmediate(built);
}

GameObject* Prefab::Template(std::vector<std::string>& problems) const {
  // The template dies with the engine that made it; a later engine builds its own.
  if (GameObject* built = template_.get()) return built;
  SceneManager& scenes = SceneManager::Instance();
  GameObject* built = nullptr;
  scenes.BuildInto(scenes.templateScene(), [&] { built = ContentBuilder::BuildPrefab(*document_, nullptr, false, problems); });
  // A null result leaves template_ empty, so the next call builds again and collects the problems
  // again.
  template_ = built;
  return built;
}

GameObject* Prefab::Instantiate(Transform* parent) const {
  std::vector<std::string> problems;
  const GameObject* original = Template(problems);
  return original != nullptr ? ObjectCloner::Clone(*original, parent, rootActive()) : nullptr;
}

GameObject* Prefab::InstantiateInactive(Transform* parent) const {
  std::vector<std::string> problems;
  const GameObject* original = Template(problems);
  return original != nullptr ? ObjectCloner::Clone(*original, parent, false) : nullptr;
}

bool Prefab::rootActive() const { return ContentBuilder::RootActive(*document_); }

bool Prefab::Check(std::vector<std::string>& problems) const {
  // Template returns early for a live original and would add no problems, so the old one goes
  // first to force a full build.
  if (GameObject* built = template_.get()) Object::DestroyImmediate(built);
  return Template(problems) != nullptr;
}

}  // namespace engine
