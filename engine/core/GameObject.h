#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scene;
class Transform;

/// An object of a scene: a name, a layer, a tag, an active switch, a transform that places it in
/// the scene's tree, and the components that give it behaviour.
class GameObject final : public Object {
 public:
  ~GameObject() override;

  /// Creates an active object under parent, or as a root of the scene being built (else the
  /// active scene).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  /// Creates an object whose transform is of type TransformT (a RectTransform for UI).
  template <class TransformT>
  static GameObject* CreateWith(std::string name = "GameObject", Transform* parent = nullptr) {
    return CreateWithTransform(std::make_unique<TransformT>(), std::move(name), parent, true);
  }
  /// Creates an object with the given transform, active or not; the loaders use it.
  static GameObject* CreateWithTransform(std::unique_ptr<Transform> transform, std::string name,
                                         Transform* parent, bool active);

  /// The first active object found by path "A/B/C" from the roots of the loaded scenes, or, for a
  /// plain name, anywhere in them; nullptr when there is none.
  static GameObject* Find(std::string_view path);

  /// Adds a component; Awake and OnEnable run at once when the object is active.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component), UpdateMaskOf<T>());
    return raw;
  }
  /// Adds a component made elsewhere (the component registry), with its update mask.
  Component* Attach(std::unique_ptr<Component> component, std::uint8_t updateMask);

  /// The first component of type T, or nullptr.
  template <class T>
  T* GetComponent() const {
    if (!MayHold<T>()) return nullptr;
    for (const auto& c : components_) {
      if (auto* typed = c->template As<T>(); typed != nullptr && !c->IsDestroying()) return typed;
    }
    return nullptr;
  }
  /// Every component of type T.
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    CollectComponents(found);
    return found;
  }
  /// Calls visit on every component of type T in order, making no list (for walks done every
  /// frame); components added meanwhile are visited too.
  template <class T, class Visit>
  void ForEachComponent(Visit&& visit) const {
    if (!MayHold<T>()) return;
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (auto* typed = c->template As<T>(); typed != nullptr && !c->IsDestroying()) visit(typed);
    }
  }
  /// The first T on this object or below it (active objects only, unless includeInactive).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  /// Every T on this object and below it (active objects only, unless includeInactive).
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// The first T on this object or its ancestors.
  template <class T>
  T* GetComponentInParent() const;

  /// All components, the transform first.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// The object's transform.
  Transform* transform() const { return transform_; }
  /// The scene holding the object.
  Scene* scene() const { return scene_; }

  /// The object's own active switch.
  bool activeSelf() const { return activeSelf_; }
  /// True when it and all its ancestors are active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Switches the object on or off; components below it are enabled or disabled accordingly.
  void SetActive(bool active);

  /// The object's layer, 0 to 31.
  int layer() const { return layer_; }
  /// Sets the layer (clamped to 0-31).
  void SetLayer(int layer);
  /// The object's tag.
  const std::string& tag() const { return tag_; }
  /// Sets the tag.
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  /// True when the tag is this one.
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  /// Calls the handlers of the name on every component now; returns whether any handled it.
  bool SendMessageNow(const std::string& name, const std::string& argument);
  /// Queues a message for the frame's message phase.
  void SendMessage(std::string name, std::string argument = {});

  /// Recomputes activeInHierarchy below this object after its parent changed.
  void RefreshActive();

  /// What hears that an object asked about became active in the hierarchy again.
  using ActivationListener = void (*)(GameObject& object);
  /// Sets the one listener of the engine (the animators, which leave inactive parts unposed).
  static void SetActivationListener(ActivationListener listener);
  /// Asks that the listener hear, once, when this object next becomes active in the hierarchy
  /// (after its own components are enabled, before its children are switched on).
  void ListenForActivation() { activationHeard_ = true; }

 private:
  friend class Scene;
  friend class Destroyer;
  friend class Transform;

  GameObject() = default;
  template <class T>
  void CollectComponents(std::vector<T*>& found) const {
    if (!MayHold<T>()) return;
    for (const auto& c : components_) {
      if (auto* typed = c->template As<T>(); typed != nullptr && !c->IsDestroying()) found.push_back(typed);
    }
  }
  // False only when no component is of kind T (always true for other classes).
  template <class T>
  bool MayHold() const {
    if constexpr (kComponentKind<T>) {
      const std::uint64_t bit = ComponentKindBit<T>();
      if (bit == 0) return true;
      if ((kindsKnown_ & bit) == 0) {
        kindsKnown_ |= bit;
        kindsHeld_ &= ~bit;
        for (const auto& c : components_) {
          if (c->template As<T>() != nullptr) kindsHeld_ |= bit;
        }
      }
      return (kindsHeld_ & bit) != 0;
    }
    return true;
  }
  void ApplyActive(bool activeNow);
  void RemoveComponent(Component* component);

  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  std::size_t sceneIndex_ = 0;  ///< Position in the scene's object list.
  std::string tag_ = "Untagged";
  int layer_ = 0;
  // Kinds asked about since the components last changed, and those held (see kComponentKind).
  mutable std::uint64_t kindsKnown_ = 0;
  mutable std::uint64_t kindsHeld_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool activationHeard_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (Transform* child : transform_->children()) {
    if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  transform_->VisitSubtree([&](Transform* t) {
    GameObject* go = t->gameObject();
    if (!includeInactive && !go->activeInHierarchy()) return false;
    go->CollectComponents(found);
    return true;
  });
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t != nullptr; t = t->parent()) {
    if (T* found = t->gameObject()->GetComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace engine
