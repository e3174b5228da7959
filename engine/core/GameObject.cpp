/*
 * Creates game objects, finds them by path, owns their components and spreads activity down the
 * hierarchy. An object is active when its own switch is on, its parent, if it has one, is active
 * and it is not being destroyed. RefreshActive works that out; ApplyActive stores a changed
 * result, passes it to Lifecycle for the components and then refreshes the children. Handlers
 * called on the way can free the object itself, so ApplyActive walks snapshots of handles and
 * checks them as it goes.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Application.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/MessageQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {
namespace {

GameObject::ActivationListener activationListener = nullptr;

}  // namespace

// The transform sits at index 0 because CreateWithTransform adds it before any other component;
// popping from the back therefore removes the rest first, newest to oldest.
GameObject::~GameObject() {
  // Components go before the object's id is freed, the transform last.
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return CreateWithTransform(std::make_unique<Transform>(), std::move(name), parent, true);
}

GameObject* GameObject::CreateWithTransform(std::unique_ptr<Transform> transform, std::string name,
                                            Transform* parent, bool active) {
  Scene* scene = parent != nullptr ? parent->gameObject()->scene() : SceneManager::Instance().creationScene();
  std::unique_ptr<GameObject> owned(new GameObject());
  GameObject* object = owned.get();
  object->name_ = std::move(name);
  object->activeSelf_ = active;
  scene->Adopt(std::move(owned));

  Transform* t = transform.get();
  t->gameObject_ = object;
  t->SetName(object->name_);
  object->transform_ = t;
  object->components_.push_back(std::move(transform));
  t->parent_ = parent;
  (parent != nullptr ? parent->children_ : scene->roots_).push_back(t);
  // Comes last, as it reads transform_ and the parent link set above.
  object->RefreshActive();
  return object;
}

GameObject* GameObject::Find(std::string_view path) {
  // A slash anywhere ties the search to root objects: "/A" and "A/B" both begin at a root called
  // A, with B then looked up below it, while a bare "A" can match at any depth.
  const bool rooted = !path.empty() && path.front() == '/';
  if (rooted) path.remove_prefix(1);
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  GameObject* found = nullptr;
  SceneManager::Instance().ForEachLoadedScene([&](Scene& scene) {
    for (Transform* root : scene.roots()) {
      if (found != nullptr) return;
      if (slash == std::string_view::npos && !rooted) {
        // A plain name is searched for at every depth.
        root->VisitSubtree([&](Transform* t) {
          if (found != nullptr || !t->gameObject()->activeInHierarchy()) return false;
          if (t->gameObject()->name() == first) found = t->gameObject();
          return found == nullptr;
        });
        continue;
      }
      if (root->gameObject()->name() != first) continue;
      Transform* target = rest.empty() ? root : root->Find(rest);
      // An inactive match is passed over and the search goes on with the next root.
      if (target != nullptr && target->gameObject()->activeInHierarchy()) found = target->gameObject();
    }
  });
  return found;
}

Component* GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t updateMask) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  raw->updateMask_ = updateMask;
  raw->SetName(name_);
  components_.push_back(std::move(component));
  kindsKnown_ = 0;
  Lifecycle& lifecycle = Lifecycle::Instance();
  lifecycle.Register(raw);
  // On an inactive object the component is only registered; ApplyActive activates it once the
  // object becomes active.
  if (activeInHierarchy_) lifecycle.Activate(raw);
  return raw;
}

// Erasing deletes the component. Nothing is deactivated here; Destroyer::FreeComponent does that
// before calling.
void GameObject::RemoveComponent(Component* component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [component](const auto& c) { return c.get() == component; });
  if (it != components_.end()) components_.erase(it);
  kindsKnown_ = 0;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void GameObject::RefreshActive() {
  const Transform* parent = transform_->parent();
  const bool parentActive = parent == nullptr || parent->gameObject()->activeInHierarchy();
  ApplyActive(activeSelf_ && parentActive && !destroying_);
}

void GameObject::ApplyActive(bool activeNow) {
  if (activeInHierarchy_ == activeNow) return;
  activeInHierarchy_ = activeNow;
  const Ref<GameObject> self(this);
  // Handlers may add, remove or destroy components and children: walk snapshots by handle.
  std::vector<Ref<Component>> components;
  for (const auto& c : components_) components.emplace_back(c.get());
  Lifecycle& lifecycle = Lifecycle::Instance();
  for (const auto& ref : components) {
    Component* c = ref.get();
    // If a handler switched the object back, the nested ApplyActive has already dealt with the
    // components, so the rest of this walk is skipped.
    if (c == nullptr || activeInHierarchy_ != activeNow) continue;
    if (activeNow) {
      lifecycle.Activate(c);
    } else {
      lifecycle.Deactivate(c);
    }
  }
  if (!self) return;
  if (activeNow && activationHeard_ && activeInHierarchy_) {
    // Cleared before the call, so a listener that switches this object off and on does not set off
    // a second call from inside the first.
    activationHeard_ = false;
    if (activationListener != nullptr) activationListener(*this);
    if (!self) return;
  }
  std::vector<Ref<Transform>> children(transform_->children().begin(), transform_->children().end());
  for (const auto& child : children) {
    // A child that a handler moved elsewhere is left out. RefreshActive is used because a child
    // whose own switch is off stays inactive under an active parent.
    if (Transform* t = child.get(); t != nullptr && t->parent() == transform_) t->gameObject()->RefreshActive();
  }
}

void GameObject::SetActivationListener(ActivationListener listener) { activationListener = listener; }

void GameObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

bool GameObject::SendMessageNow(const std::string& name, const std::string& argument) {
  std::vector<Ref<Component>> components;
  for (const auto& c : components_) components.emplace_back(c.get());
  bool handled = false;
  for (const auto& ref : components) {
    // ReceiveMessage stands left of the || so that the remaining components still get the message
    // after one has handled it.
    if (Component* c = ref.get(); c != nullptr && !c->IsDestroying()) handled = c->ReceiveMessage(name, argument) || handled;
  }
  return handled;
}

void GameObject::SendMessage(std::string name, std::string argument) {
  MessageQueue::Instance().Send(this, std::move(name), std::move(argument));
}

}  // namespace engine
