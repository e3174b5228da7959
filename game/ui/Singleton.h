#pragma once

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace game {

/// Finds the loaded, active components of type T (the search the singletons start with).
template <class T>
std::vector<T*> FindLoadedComponents();

/// The first loaded component of type T that is active and enabled, or null.
template <class T>
T* FindActiveComponent();

/// A process-wide service component: the first call of Instance finds the one T among the loaded
/// objects, or makes an object "(singleton) <T>" that survives scene loads and holds a new T.
/// Once that object is destroyed (the game is ending), Instance returns none.
template <class T>
class Singleton : public engine::Component {
 public:
  /// The one T, or nullptr once it was destroyed.
  static T* Instance() {
    State& s = state();
    if (s.applicationIsQuitting) return nullptr;
    if (T* existing = s._instance.get()) return existing;
    // Re-entry (a service using itself while it wakes) finds the component being made.
    if (s.creating) return FindFirst();
    s.creating = true;
    // Released however the creation ends, so a creation that threw is tried again next time.
    struct Release {
      bool& creating;
      ~Release() { creating = false; }
    } release{s.creating};
    T* found = FindFirst();
    if (found == nullptr) found = Create();
    s._instance = found;
    return found;
  }

  void OnDestroy() override {
    if (state()._instance.get() == static_cast<T*>(this)) state().applicationIsQuitting = true;
  }

 private:
  struct State {
    engine::Ref<T> _instance;
    bool applicationIsQuitting = false;
    bool creating = false;
  };

  // Kept per engine run: a new run starts with no instance and not quitting.
  static State& state() {
    static engine::PerRun<State> s;
    return s.get();
  }

  static T* FindFirst() {
    const std::vector<T*> found = FindLoadedComponents<T>();
    if (found.size() > 1) engine::Log::Error("more than one {} is loaded; using the first", TypeName());
    return found.empty() ? nullptr : found.front();
  }

  static T* Create() {
    engine::GameObject* holder = engine::GameObject::Create("(singleton) " + TypeName());
    engine::Object::DontDestroyOnLoad(holder);
    return holder->AddComponent<T>();
  }

  // Each service names itself: `static constexpr const char* kTypeName = "PanelManager";`.
  static std::string TypeName() { return T::kTypeName; }
};

}  // namespace game

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace game {

template <class T>
std::vector<T*> FindLoadedComponents() {
  std::vector<T*> found;
  engine::SceneManager::Instance().ForEachLoadedScene([&](engine::Scene& scene) {
    for (engine::Transform* root : scene.roots()) {
      for (T* component : root->gameObject()->GetComponentsInChildren<T>()) {
        if (!component->IsDestroying()) found.push_back(component);
      }
    }
  });
  return found;
}

template <class T>
T* FindActiveComponent() {
  for (T* component : FindLoadedComponents<T>()) {
    if (component->isActiveAndEnabled()) return component;
  }
  return nullptr;
}

}  // namespace game
