#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/core/Delegate.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Scene;

/// How a scene load treats the scenes already loaded.
enum class LoadSceneMode {
  Single,    ///< Unloads every scene (objects kept across loads survive), then loads.
  Additive,  ///< Loads beside the scenes already there.
};

/// Loads scenes by name. A load asked for in a frame happens in the next frame's load phase; an
/// asynchronous one a frame later still, completing its AsyncOperation then.
class SceneManager {
 public:
  /// Builds a scene's objects into it (scenes made in code).
  using Builder = std::function<void(Scene&)>;
  /// Builds a scene not registered in code (from content); false when it knows no such scene.
  using Loader = std::function<bool(const std::string& name, Scene& scene)>;

  SceneManager();
  ~SceneManager();

  /// Registers a scene made in code under a name.
  static void RegisterScene(std::string name, Builder builder);
  /// Sets the loader for scenes not registered in code (content files); it serves every engine
  /// started after this in the process.
  static void SetLoader(Loader loader);
  /// Calls build with objects created from now on going into scene (templates, dry runs).
  void BuildInto(Scene& scene, const std::function<void()>& build);
  /// A hidden scene for templates: never listed, searched or updated; freed with the engine.
  Scene& templateScene();
  /// Loads a scene in the next frame's load phase.
  static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  /// Loads a scene over the coming frames; the operation completes when it is loaded.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  /// Unloads a loaded scene in the next frame's load phase.
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  /// The scene new objects go to.
  static Scene* GetActiveScene();
  /// Makes a loaded scene the active one.
  static bool SetActiveScene(Scene* scene);
  /// A loaded scene by name, or nullptr.
  static Scene* GetSceneByName(const std::string& name);
  /// Number of loaded scenes (the one of objects kept across loads not counted).
  static int sceneCount();

  /// Raised after a scene has loaded.
  Delegate<void(Scene&, LoadSceneMode)> sceneLoaded;
  /// Raised after a scene has unloaded (its objects are gone).
  Delegate<void(const std::string&)> sceneUnloaded;

  /// The scene that objects created now belong to: the one being built, else the active one.
  Scene* creationScene();
  /// Calls visit for every loaded scene, the kept-objects scene last.
  void ForEachLoadedScene(const std::function<void(Scene&)>& visit);
  /// Moves the root of an object into the scene kept across loads.
  void KeepAcrossLoads(GameObject* object);
  /// Carries out the loads whose time has come (the frame's load phase).
  void ProcessLoads();
  /// Destroys every scene and its objects (engine shutdown).
  void UnloadAll();

  /// The scene manager of the running engine.
  static SceneManager& Instance();

 private:
  struct Request {
    std::string name;
    LoadSceneMode mode;
    bool unload;
    std::shared_ptr<AsyncOperation> operation;
    int framesLeft;
  };

  void Perform(const Request& request);
  void Load(const std::string& name, LoadSceneMode mode);
  void Unload(Scene* scene);
  static std::shared_ptr<AsyncOperation> Queue(Request request);

  static Loader& FileLoader();

  std::map<std::string, Builder> builders_;
  std::unique_ptr<Scene> templates_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> kept_;
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  std::vector<Request> requests_;
  int nextHandle_ = 1;
};

}  // namespace engine
