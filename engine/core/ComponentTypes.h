#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Transform;

/// What the engine knows of a component class: its name in content, how to make one, its
/// per-frame calls and its serialised fields.
struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::uint8_t updateMask = kNoUpdates;
  Fields fields;
  bool isTransform = false;  ///< A Transform or a subclass: it replaces an object's transform.
};

/// The registry of component classes by name, used by the content loaders, Instantiate and the
/// validator. Each module registers its classes in one function called at start-up.
class ComponentTypes {
 public:
  /// Registers T under name (registering again is harmless).
  template <class T>
  static const ComponentType& Register(std::string name) {
    if (const ComponentType* existing = Find(std::type_index(typeid(T)))) return *existing;
    ComponentType entry;
    entry.name = std::move(name);
    entry.type = typeid(T);
    entry.updateMask = UpdateMaskOf<T>();
    entry.isTransform = std::is_base_of_v<Transform, T>;
    if constexpr (std::is_default_constructible_v<T>) entry.create = [] { return std::make_unique<T>(); };
    if constexpr (detail::DeclaresFields<T>) T::DeclareFields(entry.fields);
    return Add(std::move(entry));
  }
  /// The class registered under a name, or nullptr.
  static const ComponentType* Find(std::string_view name);
  /// The registered class of a C++ type, or nullptr.
  static const ComponentType* Find(std::type_index type);
  /// The registered class of a component's dynamic type, or nullptr.
  static const ComponentType* Of(const Component& component) { return Find(std::type_index(typeid(component))); }
  /// Registers the core's own classes (Transform).
  static void RegisterCoreTypes();

 private:
  static const ComponentType& Add(ComponentType entry);
};

}  // namespace engine
