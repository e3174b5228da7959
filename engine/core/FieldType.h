#pragma once

#include "engine/core/ObjectId.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class Asset;
class Component;
struct FieldInfo;

/// What kind of value a serialised field holds; the loaders and the copier switch on it.
enum class FieldKind {
  Bool,
  Int,
  Int64,         ///< std::int64_t (version stamps, milliseconds since 1970).
  Float,
  String,
  Vector2,
  Vector3,
  Vector4,
  Quaternion,
  Color,
  Rect,
  Enum,          ///< An enumeration, written by the names of its values.
  ObjectRef,     ///< Ref<GameObject>: an object of the same file, by path.
  ComponentRef,  ///< Ref<SomeComponent>: a component of an object of the same file.
  AssetRef,      ///< std::shared_ptr<SomeAsset>: content by resource path.
  List,          ///< std::vector of any field type.
  Struct,        ///< A plain class with fields of its own.
};

/// Describes one C++ type to the loaders and the copier: its kind, and the type-specific
/// operations they need. One exists per type (enumerations: per field).
struct FieldType {
  FieldKind kind = FieldKind::Int;
  std::string name;  ///< For messages: "float", "Vector3", "list of int", "Image reference".

  void (*copy)(void* to, const void* from) = nullptr;  ///< Whole-value copy (not for references).

  std::vector<std::pair<std::string, int>> enumValues;  ///< Enum: names and values.
  void (*setEnum)(void* field, int value) = nullptr;
  int (*getEnum)(const void* field) = nullptr;

  bool (*accepts)(const Component* component) = nullptr;  ///< ComponentRef: of the right type?
  void (*setRef)(void* field, ObjectId id) = nullptr;     ///< ObjectRef, ComponentRef.
  ObjectId (*getRef)(const void* field) = nullptr;

  std::type_index assetType = typeid(void);  ///< AssetRef: the asset class.
  void (*setAsset)(void* field, std::shared_ptr<Asset> asset) = nullptr;
  std::shared_ptr<Asset> (*getAsset)(const void* field) = nullptr;

  const FieldType* element = nullptr;  ///< List: the element type.
  std::size_t (*size)(const void* list) = nullptr;
  void (*resize)(void* list, std::size_t size) = nullptr;
  void* (*at)(void* list, std::size_t index) = nullptr;

  const std::vector<FieldInfo>* fields = nullptr;  ///< Struct: its fields.
};

/// One serialised field: its name, its type, and where it lives in its owner.
struct FieldInfo {
  std::string name;
  const FieldType* type = nullptr;
  std::function<void*(void* owner)> address;
  std::shared_ptr<FieldType> ownedType;  ///< Enumerations carry their own type description.

  /// The field inside an owner (a component, or a struct of the declaring type).
  void* In(void* owner) const { return address(owner); }
  const void* In(const void* owner) const { return address(const_cast<void*>(owner)); }
};

}  // namespace engine
