#pragma once

#include "engine/core/ObjectId.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/WalkList.h"

namespace engine {

/// The running components of one kind (cameras, colliders), kept by the components themselves
/// from OnEnable to OnDisable so that queries never search the scene tree. Entries hold the
/// component's id as well, so a component freed without leaving is skipped, never touched.
template <class T>
class LiveComponents {
 public:
  /// Adds a component (once).
  void Add(T* component) {
    const ObjectId id = component->id();
    if (list_.Find([id](const Entry& e) { return e.id == id; }) == nullptr) list_.Add({component, id});
  }
  /// Removes a component; safe while a walk runs.
  void Remove(const T* component) {
    const ObjectId id = component->id();
    list_.RemoveIf([id](const Entry& e) { return e.id == id; });
  }
  /// Calls see(T*) for each live component, in the order they were added.
  template <class See>
  void ForEach(See&& see) {
    const ObjectRegistry& registry = ObjectRegistry::Instance();
    list_.Walk([&](Entry& e) {
      if (registry.Resolve(e.id) == nullptr) return false;
      see(e.component);
      return true;
    });
  }
  /// Number of components held.
  std::size_t size() const { return list_.size(); }

 private:
  struct Entry {
    T* component;
    ObjectId id;
    bool removed = false;
  };
  WalkList<Entry> list_;
};

}  // namespace engine
