#pragma once

#include "engine/core/FieldType.h"
#include "engine/core/ObjectId.h"

#include <optional>
#include <unordered_map>

namespace engine {

class GameObject;
class Transform;

/// Copies a live object tree (the engine's Instantiate): every object, transform and registered
/// component with its serialised fields. References to objects inside the copied tree point to
/// their copies; references outside it are kept. The copy wakes only once it is complete.
class ObjectCloner {
 public:
  /// Copies original under parent; the copy's root is active as given, else as the original.
  static GameObject* Clone(const GameObject& original, Transform* parent, std::optional<bool> rootActive = {});

  /// Copies one field value of a type, remapping references through map.
  static void CopyValue(const FieldType& type, void* to, const void* from,
                        const std::unordered_map<ObjectId, ObjectId>& map);
};

}  // namespace engine
