// Prefab and scene JSON built by the content builder with every component type registered:
// a bad file builds nothing and reports, never crashes.
#include "app/RegisterTypes.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/ContentBuilder.h"
#include "engine/resources/ContentDocument.h"
#include "engine/resources/Resources.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Made once in LLVMFuzzerInitialize and kept at file scope, so the same Application serves every
// input.
std::unique_ptr<engine::Application> engineRun;

// No frame runs between inputs, so the objects are destroyed at once instead of waiting for one.
void DestroyRoots(engine::Scene& scene) {
  for (engine::GameObject* root : scene.GetRootGameObjects()) engine::Object::DestroyImmediate(root);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsole(false);
  engine::Resources::UseDefaultRoots();
  app::RegisterAllTypes();
  engineRun = std::make_unique<engine::Application>();
  return 0;
}

// Feeds one parsed document to both builders, first as a prefab and then as a scene, whichever it
// was meant to be. Text that does not parse ends the run early.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> problems;
  const auto document =
      engine::ContentDocument::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", problems);
  if (!document) return 0;
  engine::SceneManager& scenes = engine::SceneManager::Instance();
  scenes.BuildInto(scenes.templateScene(), [&] {
    // A refused prefab gives null, which leaves nothing to destroy.
    if (engine::GameObject* root = engine::ContentBuilder::BuildPrefab(*document, nullptr, false, problems)) {
      engine::Object::DestroyImmediate(root);
    }
  });
  engine::Scene scratch("__fuzz", -1);
  scenes.BuildInto(scratch, [&] { engine::ContentBuilder::BuildScene(*document, false, problems); });
  // The scratch scene is a local, so its objects go before it does and none carry over to the next
  // input.
  DestroyRoots(scratch);
  return 0;
}
