/*
 * Turns C++ member pointers into a runtime list of fields that generic code can read and write
 * through void pointers. A class's DeclareFields calls Add or AddEnum for its members; these pair
 * a name with a type description and a function that finds the member inside an owner. FieldTypeOf
 * builds the description once per type, calling itself for list elements and, through
 * DeclareFields, for the fields of nested structs. The callbacks cast the field pointer unchecked,
 * so a caller must pass a field of the matching type.
 */
#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldType.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class Fields;

template <class T>
const FieldType& FieldTypeOf();

namespace detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
  using Element = T;
};
// Also true for a class that merely inherits DeclareFields, which then lists the base's fields.
template <class T>
concept DeclaresFields = requires(Fields& f) { T::DeclareFields(f); };

// Matches exact types only, so double or unsigned is rejected rather than converted. A plain
// enumeration is rejected too and has to go through AddEnum, which is given its value names. The
// final assertion depends on T so that it fires only when an unsupported type reaches it.
template <class T>
FieldKind ValueKind() {
  if constexpr (std::is_same_v<T, bool>) return FieldKind::Bool;
  else if constexpr (std::is_same_v<T, int>) return FieldKind::Int;
  else if constexpr (std::is_same_v<T, std::int64_t>) return FieldKind::Int64;
  else if constexpr (std::is_same_v<T, float>) return FieldKind::Float;
  else if constexpr (std::is_same_v<T, std::string>) return FieldKind::String;
  else if constexpr (std::is_same_v<T, Vector2>) return FieldKind::Vector2;
  else if constexpr (std::is_same_v<T, Vector3>) return FieldKind::Vector3;
  else if constexpr (std::is_same_v<T, Vector4>) return FieldKind::Vector4;
  else if constexpr (std::is_same_v<T, Quaternion>) return FieldKind::Quaternion;
  else if constexpr (std::is_same_v<T, Color>) return FieldKind::Color;
  else if constexpr (std::is_same_v<T, Rect>) return FieldKind::Rect;
  else static_assert(sizeof(T) == 0, "this type cannot be a serialised field");
}

const char* ValueKindName(FieldKind kind);

}  // namespace detail

/// The list of serialised fields of a component class or a plain struct, declared once in its
/// static DeclareFields(Fields&), one line per field:
///
///     static void DeclareFields(engine::Fields& f) {
///       Base::DeclareFields(f);
///       f.Add("speed", &Dial::speed_).Add("knob", &Dial::knob_);
///     }
///
/// The loaders, Instantiate and the content validator walk this list.
class Fields {
 public:
  /// Adds a field of a class or one of its bases. Field types: bool, int, float, std::string,
  /// the math types, Ref<GameObject>, Ref<a component>, std::shared_ptr<an asset>, std::vector of
  /// any of these, and structs that declare fields.
  template <class Owner, class M>
  Fields& Add(std::string name, M Owner::*member) {
    FieldInfo info;
    info.name = std::move(name);
    // The description is a function-local static, so its address stays valid for the lists that
    // refer to it.
    info.type = &FieldTypeOf<M>();
    info.address = Address(member);
    list_.push_back(std::move(info));
    return *this;
  }

  /// Adds an enumeration field written by value names.
  template <class Owner, class E>
  Fields& AddEnum(std::string name, E Owner::*member, std::initializer_list<std::pair<const char*, E>> values) {
    static_assert(std::is_enum_v<E>);
    // Built per field, not per type, because two fields of one enumeration may list different
    // names. Values are kept as int: a value 2 named "Open" is stored as ("Open", 2), and setEnum
    // casts the 2 back.
    auto type = std::make_shared<FieldType>();
    type->kind = FieldKind::Enum;
    type->name = "enumeration";
    for (const auto& [valueName, value] : values) type->enumValues.emplace_back(valueName, static_cast<int>(value));
    type->setEnum = [](void* field, int value) { *static_cast<E*>(field) = static_cast<E>(value); };
    type->getEnum = [](const void* field) { return static_cast<int>(*static_cast<const E*>(field)); };
    type->copy = [](void* to, const void* from) { *static_cast<E*>(to) = *static_cast<const E*>(from); };
    FieldInfo info;
    info.name = std::move(name);
    // Taken before the move; the shared_ptr then keeps the same object alive for this FieldInfo
    // and its copies.
    info.type = type.get();
    info.ownedType = std::move(type);
    info.address = Address(member);
    list_.push_back(std::move(info));
    return *this;
  }

  /// The fields in declaration order.
  const std::vector<FieldInfo>& list() const { return list_; }
  /// The field of a name, or nullptr.
  const FieldInfo* Find(std::string_view name) const {
    // If a name was added twice, the earlier field is returned.
    for (const FieldInfo& info : list_) {
      if (info.name == name) return &info;
    }
    return nullptr;
  }

 private:
  // Components are handed over as Component*, structs as pointers to themselves.
  template <class Owner, class M>
  static std::function<void*(void*)> Address(M Owner::*member) {
    // A void pointer must be cast back to the pointer type it came from. For components that is
    // Component*, and the second cast then applies any offset between Component and Owner, which
    // matters under multiple inheritance.
    return [member](void* owner) -> void* {
      if constexpr (std::is_base_of_v<Component, Owner>) {
        return &(static_cast<Owner*>(static_cast<Component*>(owner))->*member);
      } else {
        return &(static_cast<Owner*>(owner)->*member);
      }
    };
  }

  std::vector<FieldInfo> list_;
};

/// The description of type T as a serialised field.
template <class T>
const FieldType& FieldTypeOf() {
  // Runs once for each T, on first use. A struct must not contain a list of itself, since
  // declaring its fields would enter this initialisation again before it finished.
  static const FieldType type = [] {
    FieldType t;
    if constexpr (detail::IsRef<T>::value) {
      using Target = typename detail::IsRef<T>::Target;
      t.kind = std::is_base_of_v<Component, Target> ? FieldKind::ComponentRef : FieldKind::ObjectRef;
      t.name = "object reference";
      // copy stays null for references; their value is read and written as an id through getRef
      // and setRef.
      t.setRef = [](void* field, ObjectId id) { *static_cast<T*>(field) = T::FromId(id); };
      t.getRef = [](const void* field) { return static_cast<const T*>(field)->id(); };
      if constexpr (std::is_base_of_v<Component, Target>) {
        t.accepts = [](const Component* c) { return dynamic_cast<const Target*>(c) != nullptr; };
      }
    } else if constexpr (detail::IsSharedPtr<T>::value) {
      using Target = typename detail::IsSharedPtr<T>::Target;
      static_assert(std::is_base_of_v<Asset, Target>, "shared_ptr fields hold assets");
      t.kind = FieldKind::AssetRef;
      t.name = "asset";
      t.assetType = typeid(Target);
      // An asset of the wrong class makes the cast yield null, so the field is cleared rather than
      // left as it was.
      t.setAsset = [](void* field, std::shared_ptr<Asset> asset) {
        *static_cast<T*>(field) = std::dynamic_pointer_cast<Target>(std::move(asset));
      };
      t.getAsset = [](const void* field) { return std::static_pointer_cast<Asset>(*static_cast<const T*>(field)); };
      t.copy = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
    } else if constexpr (detail::IsVector<T>::value) {
      using Element = typename detail::IsVector<T>::Element;
      t.kind = FieldKind::List;
      t.element = &FieldTypeOf<Element>();
      t.name = "list of " + t.element->name;
      t.size = [](const void* list) { return static_cast<const T*>(list)->size(); };
      t.resize = [](void* list, std::size_t size) { static_cast<T*>(list)->resize(size); };
      // The index is not checked, and a later resize may invalidate the returned pointer.
      t.at = [](void* list, std::size_t index) -> void* { return &(*static_cast<T*>(list))[index]; };
    } else if constexpr (detail::DeclaresFields<T>) {
      // Static because t.fields still points into it after the lambda has returned. copy stays
      // null, as it does for lists; the members are reached one by one through fields.
      static Fields fields;
      T::DeclareFields(fields);
      t.kind = FieldKind::Struct;
      t.name = "record";
      t.fields = &fields.list();
    } else {
      t.kind = detail::ValueKind<T>();
      t.name = detail::ValueKindName(t.kind);
      t.copy = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
    }
    return t;
  }();
  return type;
}

}  // namespace engine
