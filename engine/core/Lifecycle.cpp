/*
 * Moves components through their callbacks using three flags stored on each one: awoken_, running_
 * and started_. Activate leads to Enable, which queues the component for RunStarts, and Walk then
 * calls a phase only on those both running and started. Each flag is changed before its callback
 * runs, so a nested call sees the new state.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

Lifecycle& Lifecycle::Instance() { return Application::Current().lifecycle(); }

void Lifecycle::Register(Component* component) {
  // The id is stored beside the pointer so that Walk can tell a freed component without reading
  // through the pointer.
  const Entry entry{component, component->id()};
  if (component->updateMask_ & kFixedUpdate) fixed_.Add(entry);
  if (component->updateMask_ & kUpdate) update_.Add(entry);
  if (component->updateMask_ & kLateUpdate) late_.Add(entry);
}

void Lifecycle::Activate(Component* component) {
  const Ref<Component> self(component);
  if (!component->awoken_) {
    component->awoken_ = true;
    component->Awake();
  }
  // Awake may have destroyed, disabled or deactivated it.
  if (self && component->enabled_ && !component->IsDestroying() &&
      component->gameObject()->activeInHierarchy()) {
    Enable(component);
  }
}

void Lifecycle::Enable(Component* component) {
  if (component->running_) return;
  component->running_ = true;
  // Switching off and on before the first Start queues it twice; RunStarts skips the second entry
  // by started_.
  if (!component->started_) startQueue_.push_back(component);
  component->OnEnable();
}

void Lifecycle::Deactivate(Component* component) {
  if (!component->running_) return;
  component->running_ = false;
  component->OnDisable();
}

void Lifecycle::RunStarts() {
  // A Start may create components; they start in this same pass, before any Update.
  while (!startQueue_.empty()) {
    std::vector<Ref<Component>> batch;
    // Swapped out so that a Start which enables other components fills a new queue instead of
    // changing the one being looped over.
    batch.swap(startQueue_);
    for (const Ref<Component>& ref : batch) {
      Component* c = ref.get();
      // One that was disabled meanwhile is dropped here unstarted, and Enable queues it again
      // later.
      if (c == nullptr || c->started_ || !c->running_ || c->IsDestroying()) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void Lifecycle::Walk(WalkList<Entry>& list, Phase phase) {
  const ObjectRegistry& registry = ObjectRegistry::Instance();
  list.Walk([&](Entry& e) {
    if (registry.Resolve(e.id) == nullptr) return false;
    Component* c = e.component;
    if (c->running_ && c->started_ && !c->IsDestroying()) (c->*phase)();
    return true;
  });
}

void Lifecycle::Clear() {
  fixed_.Clear();
  update_.Clear();
  late_.Clear();
  startQueue_.clear();
}

}  // namespace engine
