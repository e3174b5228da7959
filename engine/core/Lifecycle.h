#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectId.h"
#include "engine/core/Ref.h"
#include "engine/core/WalkList.h"

#include <vector>

namespace engine {



/// Runs the lifecycle calls of components: Awake, OnEnable/OnDisable, Start before the first
/// update, and the per-frame walks, each over only the components that override that call.
class Lifecycle {
 public:
  /// Takes a new component into the per-frame walks of the phases it overrides.
  void Register(Component* component);
  /// Its object became active in the hierarchy: Awake once, then OnEnable if enabled.
  void Activate(Component* component);
  /// Its object became inactive, or it is being destroyed: OnDisable if it was running.
  void Deactivate(Component* component);
  /// Its enabled switch turned on while its object is active.
  void Enable(Component* component);

  /// Calls Start for every component that began running and has not started.
  void RunStarts();
  /// One fixed step for every running component.
  void FixedUpdate() { Walk(fixed_, &Component::FixedUpdate); }
  /// Update for every running component.
  void Update() { Walk(update_, &Component::Update); }
  /// LateUpdate for every running component.
  void LateUpdate() { Walk(late_, &Component::LateUpdate); }
  /// Drops every entry.
  void Clear();

  /// The lifecycle of the running engine.
  static Lifecycle& Instance();

 private:
  struct Entry {
    Component* component;
    ObjectId id;
    bool removed = false;
  };
  using Phase = void (Component::*)();

  void Walk(WalkList<Entry>& list, Phase phase);

  WalkList<Entry> fixed_;
  WalkList<Entry> update_;
  WalkList<Entry> late_;
  std::vector<Ref<Component>> startQueue_;
};

}  // namespace engine
