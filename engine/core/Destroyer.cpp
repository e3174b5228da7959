/*
 * Carries out destruction in two steps: Destroy sets a flag and queues a handle, and Flush later
 * turns the handles back into objects and frees them through DestroyNow. Delayed requests wait in
 * a second list until game time reaches them, then join the same queue. Handles are queued rather
 * than raw pointers because OnDestroy handlers run along the way and may free objects that are
 * still waiting.
 */
#include "engine/core/Destroyer.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

Destroyer& Destroyer::Instance() { return Application::Current().destroyer(); }

void Destroyer::Destroy(Object* object) {
  if (object == nullptr || object->IsDestroying()) return;
  if (dynamic_cast<Transform*>(object) != nullptr) {
    Log::Warning("a Transform cannot be destroyed on its own; destroy its game object ('{}')",
                 static_cast<Transform*>(object)->gameObject()->name());
    return;
  }
  Mark(object);
  pending_.emplace_back(object);
}

void Destroyer::DestroyLater(Object* object, double delay) {
  if (object == nullptr) return;
  if (delay <= 0) {
    Destroy(object);
    return;
  }
  delayed_.push_back({Ref<Object>(object), Time::timeAsDouble() + delay});
}

// Marking a game object covers its whole subtree, so a later Destroy on a child or one of its
// components returns at once; the child goes when the ancestor is freed.
void Destroyer::Mark(Object* object) {
  object->destroying_ = true;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    go->transform()->VisitSubtree([](Transform* t) {
      t->gameObject()->destroying_ = true;
      for (const auto& c : t->gameObject()->components()) c->destroying_ = true;
      return true;
    });
  }
}

void Destroyer::Flush() {
  const double now = Time::timeAsDouble();
  for (const Delayed& d : delayed_) {
    // With a delay of 2 asked for at time 10, due is 12: a flush at 11.9 keeps the entry and one
    // at 12 destroys it. Destroy only marks and queues, so delayed_ does not change during this
    // walk.
    if (d.due <= now && d.object) Destroy(d.object.get());
  }
  std::erase_if(delayed_, [now](const Delayed& d) { return d.due <= now || !d.object; });

  // OnDestroy handlers may destroy more objects; they are freed in this same phase.
  while (!pending_.empty()) {
    // Swapping leaves pending_ free for handlers to append to while this batch is walked.
    std::vector<Ref<Object>> batch;
    batch.swap(pending_);
    for (const Ref<Object>& ref : batch) {
      if (Object* object = ref.get()) DestroyNow(object);
    }
  }
}

void Destroyer::DestroyNow(Object* object) {
  if (object == nullptr) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    FreeGameObject(go);
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(component) != nullptr) return;
    FreeComponent(component);
  }
}

void Destroyer::FreeGameObject(GameObject* object) {
  // DestroyNow can arrive here without Destroy, so the marks may not be set yet.
  Mark(object);
  std::vector<Ref<Component>> components;
  object->transform()->VisitSubtree([&](Transform* t) {
    for (const auto& c : t->gameObject()->components()) components.emplace_back(c.get());
    return true;
  });
  Lifecycle& lifecycle = Lifecycle::Instance();
  for (const auto& ref : components) {
    if (Component* c = ref.get()) lifecycle.Deactivate(c);
  }
  for (const auto& ref : components) {
    if (Component* c = ref.get()) c->OnDestroy();
  }
  // A handler may already have freed it (DestroyImmediate from inside OnDestroy).
  if (!Ref<GameObject>::FromId(object->id())) return;
  for (const auto& ref : components) {
    if (Component* c = ref.get()) {
      RoutineRunner::Instance().StopAll(c->id());
      InvokeScheduler::Instance().Cancel(c->id());
    }
  }
  object->transform()->DetachFromParent();
  object->transform()->parent_ = nullptr;
  // Children are owned by the scene too: release the deepest first so none outlives its parent.
  std::vector<GameObject*> subtree;
  // Gathered afresh, since OnDestroy may have changed the hierarchy.
  object->transform()->VisitSubtree([&](Transform* t) {
    subtree.push_back(t->gameObject());
    return true;
  });
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* go = *it;
    go->scene_->Release(go).reset();
  }
}

void Destroyer::FreeComponent(Component* component) {
  Mark(component);
  // The handle is tested after Deactivate and again after OnDestroy, as either may have freed the
  // component. RemoveComponent deletes it, so that call comes last.
  const Ref<Component> self(component);
  Lifecycle::Instance().Deactivate(component);
  if (self) component->OnDestroy();
  if (!self) return;
  RoutineRunner::Instance().StopAll(component->id());
  InvokeScheduler::Instance().Cancel(component->id());
  component->gameObject()->RemoveComponent(component);
}

void Destroyer::Clear() {
  pending_.clear();
  delayed_.clear();
}

}  // namespace engine
