/*
 * Holds the loaded scenes and carries out queued requests to load and unload them. The static
 * calls append to requests_; ProcessLoads takes them from the front and passes them through
 * Perform to Load or Unload. Load fills the new scene with a registered builder or, failing that,
 * the process-wide loader, and Unload destroys the objects before the scene itself. Two hidden
 * scenes, for templates and for kept objects, stay outside scenes_ and so outside name lookups and
 * single loads. While building_ is set, creationScene returns that scene instead of the active
 * one.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Application.h"
#include "engine/core/Destroyer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

SceneManager::SceneManager() {
  // The engine starts in an empty scene, as a player starts before the first load.
  scenes_.push_back(std::make_unique<Scene>("Untitled", nextHandle_++));
  active_ = scenes_.back().get();
}

SceneManager::~SceneManager() = default;

// Reaches the manager through the current Application, so the static calls need one to exist.
SceneManager& SceneManager::Instance() { return Application::Current().scenes(); }

void SceneManager::RegisterScene(std::string name, Builder builder) {
  Instance().builders_[std::move(name)] = std::move(builder);
}

SceneManager::Loader& SceneManager::FileLoader() {
  static Loader loader;
  return loader;
}

void SceneManager::SetLoader(Loader loader) { FileLoader() = std::move(loader); }

// Calls may nest: the scene being built before the call becomes the target again afterwards.
void SceneManager::BuildInto(Scene& scene, const std::function<void()>& build) {
  // Put back however build ends, so an exception never leaves new objects going to a dead scene.
  struct Restore {
    Scene*& building;
    Scene* outer;
    ~Restore() { building = outer; }
  } restore{building_, building_};
  building_ = &scene;
  build();
}

Scene& SceneManager::templateScene() {
  if (!templates_) templates_ = std::make_unique<Scene>("__templates", nextHandle_++);
  return *templates_;
}

std::shared_ptr<AsyncOperation> SceneManager::Queue(Request request) {
  request.operation = std::make_shared<AsyncOperation>();
  // The handle is copied first because moving the request into the queue empties
  // request.operation.
  auto operation = request.operation;
  Instance().requests_.push_back(std::move(request));
  return operation;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  Queue({name, mode, false, nullptr, 0});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  // The 1 makes ProcessLoads hold this request for one load phase before performing it.
  return Queue({name, mode, false, nullptr, 1});
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  return Queue({name, LoadSceneMode::Additive, true, nullptr, 0});
}

Scene* SceneManager::GetActiveScene() { return Instance().active_; }

bool SceneManager::SetActiveScene(Scene* scene) {
  SceneManager& self = Instance();
  // The search covers scenes_ alone, so null, the template scene and the kept scene are refused
  // and the active scene stays.
  const bool loaded = std::any_of(self.scenes_.begin(), self.scenes_.end(),
                                  [scene](const auto& s) { return s.get() == scene; });
  if (loaded) self.active_ = scene;
  return loaded;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
  for (const auto& scene : Instance().scenes_) {
    if (scene->name() == name) return scene.get();
  }
  return nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(Instance().scenes_.size()); }

Scene* SceneManager::creationScene() {
  if (building_ != nullptr) return building_;
  // No scene is active once the last one has been unloaded; an empty one is made so that new
  // objects still have a home.
  if (active_ == nullptr) {
    scenes_.push_back(std::make_unique<Scene>("Untitled", nextHandle_++));
    active_ = scenes_.back().get();
  }
  return active_;
}

void SceneManager::ForEachLoadedScene(const std::function<void(Scene&)>& visit) {
  std::vector<Scene*> loaded;
  // The pointers are copied first because a visit that creates a scene would grow scenes_ and
  // invalidate a direct iteration.
  for (const auto& scene : scenes_) loaded.push_back(scene.get());
  if (kept_) loaded.push_back(kept_.get());
  for (Scene* scene : loaded) visit(*scene);
}

void SceneManager::KeepAcrossLoads(GameObject* object) {
  if (!kept_) kept_ = std::make_unique<Scene>("DontDestroyOnLoad", nextHandle_++);
  Transform* root = object->transform()->root();
  if (root->gameObject()->scene() == kept_.get()) return;
  // The old root list is found through the object's scene, so the root must leave it before
  // MoveSubtree changes that scene.
  std::erase(root->gameObject()->scene()->roots_, root);
  Scene::MoveSubtree(root, *kept_);
  kept_->roots_.push_back(root);
}

void SceneManager::ProcessLoads() {
  // Requests run in order; an asynchronous one holds those behind it until it is done.
  while (!requests_.empty()) {
    Request& front = requests_.front();
    // A request with framesLeft 1 drops to 0 here and ends this phase at progress 0.9; the next
    // phase performs it.
    if (front.framesLeft > 0) {
      --front.framesLeft;
      front.operation->SetProgress(0.9f);
      return;
    }
    // Taken out of the queue before it runs, since a builder or handler may queue more and
    // reallocate requests_. A request added that way is reached by this same loop, unless one
    // ahead of it has to wait.
    Request request = std::move(front);
    requests_.erase(requests_.begin());
    Perform(request);
    // The operation finishes even when the name was unknown and nothing but a log entry came of
    // it.
    request.operation->Finish();
  }
}

void SceneManager::Perform(const Request& request) {
  if (!request.unload) {
    Load(request.name, request.mode);
    return;
  }
  if (Scene* scene = GetSceneByName(request.name)) {
    Unload(scene);
  } else {
    Log::Warning("cannot unload scene '{}': it is not loaded", request.name);
  }
}

void SceneManager::Load(const std::string& name, LoadSceneMode mode) {
  auto built = builders_.find(name);
  const Loader& loader = FileLoader();
  // Checked before anything is unloaded, so a name that has neither a builder nor a loader leaves
  // the current scenes alone.
  if (built == builders_.end() && !loader) {
    Log::Error("scene '{}' is not in the build", name);
    return;
  }
  auto scene = std::make_unique<Scene>(name, nextHandle_++);
  Scene* raw = scene.get();
  // Set before the old scenes go, so creationScene already answers with the new scene while their
  // objects are destroyed.
  building_ = raw;
  if (mode == LoadSceneMode::Single) {
    // Unload erases from scenes_, so the loop runs over a copy.
    std::vector<Scene*> old;
    for (const auto& s : scenes_) old.push_back(s.get());
    for (Scene* s : old) Unload(s);
  }
  scenes_.push_back(std::move(scene));
  if (mode == LoadSceneMode::Single || active_ == nullptr) active_ = raw;

  bool ok = true;
  if (built != builders_.end()) {
    built->second(*raw);
  } else {
    ok = loader(name, *raw);
  }
  building_ = nullptr;
  if (!ok) {
    Log::Error("scene '{}' is not in the build", name);
    Unload(raw);
    return;
  }
  sceneLoaded.Raise(*raw, mode);
}

void SceneManager::Unload(Scene* scene) {
  // Copied because sceneUnloaded is raised after the scene, and its name with it, has been freed.
  const std::string name = scene->name();
  std::vector<Ref<GameObject>> roots;
  for (GameObject* root : scene->GetRootGameObjects()) roots.emplace_back(root);
  for (const auto& root : roots) Destroyer::Instance().DestroyNow(root.get());
  // OnDestroy handlers may have created objects here; they go with the scene.
  while (!scene->roots_.empty()) Destroyer::Instance().DestroyNow(scene->roots_.back()->gameObject());
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](const auto& s) { return s.get() == scene; });
  if (it != scenes_.end()) scenes_.erase(it);
  if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
  sceneUnloaded.Raise(name);
}

void SceneManager::UnloadAll() {
  // Waiting requests are dropped, and their operations are not finished.
  requests_.clear();
  std::vector<Scene*> all;
  for (const auto& s : scenes_) all.push_back(s.get());
  for (Scene* s : all) Unload(s);
  // These two are not in scenes_, so the loop above passes them by; they are emptied here without
  // a sceneUnloaded event.
  for (auto* hidden : {&kept_, &templates_}) {
    if (!*hidden) continue;
    while (!(*hidden)->roots_.empty()) Destroyer::Instance().DestroyNow((*hidden)->roots_.back()->gameObject());
    hidden->reset();
  }
}

}  // namespace engine
