/*
 * Copies an object tree in two passes. CopyTree first builds the new objects, recording which new
 * id replaces each old one and which components belong together. Clone then copies the registered
 * fields pair by pair through CopyValue, which redirects references inside the tree to the copies,
 * and finally sets the root's active switch.
 */
#include "engine/core/ObjectCloner.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Precondition.h"
#include "engine/core/Transform.h"

#include <vector>

namespace engine {
namespace {

using IdMap = std::unordered_map<ObjectId, ObjectId>;

struct Pair {
  const Component* from;
  Component* to;
  // Null for a transform of an unregistered type, which Clone then skips in the field pass.
  const ComponentType* type;
};

std::unique_ptr<Transform> NewTransformLike(const Transform& original) {
  const ComponentType* type = ComponentTypes::Of(original);
  if (type != nullptr && type->create) {
    auto made = type->create();
    // The cast requires that the type registered for a transform creates a Transform or a class
    // derived from it.
    return std::unique_ptr<Transform>(static_cast<Transform*>(made.release()));
  }
  return std::make_unique<Transform>();
}

// The registered type that makes a copy of component; none, after a failed check, for a type that
// was never registered.
const ComponentType* CopyableType(const Component& component, const GameObject& owner) {
  const ComponentType* type = ComponentTypes::Of(component);
  ENGINE_CHECK_OR(type != nullptr && type->create, nullptr,
                  "cannot copy '{}': a component of it is of a type the engine does not know; register its type",
                  owner.name());
  return type;
}

// The active argument applies to this object alone. Children keep their own switch, yet stay
// inactive in the hierarchy while the root is off.
GameObject* CopyTree(const GameObject& from, Transform* parent, bool active, IdMap& map, std::vector<Pair>& pairs) {
  const Transform& t = *from.transform();
  GameObject* to = GameObject::CreateWithTransform(NewTransformLike(t), from.name(), parent, active);
  to->SetLayer(from.layer());
  to->SetTag(from.tag());
  Transform* copy = to->transform();
  copy->SetLocalPosition(t.localPosition());
  copy->SetLocalRotation(t.localRotation());
  copy->SetLocalScale(t.localScale());
  map[from.id()] = to->id();
  map[t.id()] = copy->id();
  pairs.push_back({&t, copy, ComponentTypes::Of(t)});

  for (const auto& component : from.components()) {
    // The transform was already made with the object, so attaching it again would give the copy
    // two.
    if (component.get() == &t || component->IsDestroying()) continue;
    const ComponentType* type = CopyableType(*component, from);
    // The rest of the object is still copied without this component, and references to it keep
    // pointing at the original.
    if (type == nullptr) continue;
    std::unique_ptr<Component> made = type->create();
    made->SetEnabled(component->enabled());
    Component* attached = to->Attach(std::move(made), type->updateMask);
    map[component->id()] = attached->id();
    pairs.push_back({component.get(), attached, type});
  }
  for (const Transform* child : t.children()) {
    CopyTree(*child->gameObject(), copy, child->gameObject()->activeSelf(), map, pairs);
  }
  return to;
}

}  // namespace

void ObjectCloner::CopyValue(const FieldType& type, void* to, const void* from, const IdMap& map) {
  switch (type.kind) {
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      const ObjectId id = type.getRef(from);
      auto mapped = map.find(id);
      // With 10 mapped to 50, a reference to 10 becomes 50, while a reference to 7, outside the
      // copied tree, stays 7 and is shared with the original.
      type.setRef(to, mapped != map.end() ? mapped->second : id);
      return;
    }
    case FieldKind::List: {
      const std::size_t size = type.size(from);
      // Resized before the loop so that each element exists when it is written.
      type.resize(to, size);
      for (std::size_t i = 0; i < size; ++i) {
        // The const_cast only satisfies the signature of at; the source element is read, not
        // changed.
        CopyValue(*type.element, type.at(to, i), type.at(const_cast<void*>(from), i), map);
      }
      return;
    }
    case FieldKind::Struct:
      for (const FieldInfo& field : *type.fields) CopyValue(*field.type, field.In(to), field.In(from), map);
      return;
    default:
      type.copy(to, from);
  }
}

GameObject* ObjectCloner::Clone(const GameObject& original, Transform* parent, std::optional<bool> rootActive) {
  IdMap map;
  std::vector<Pair> pairs;
  // Built inactive, so no Awake runs before every field is in place.
  GameObject* root = CopyTree(original, parent, false, map, pairs);
  // Needs the complete map, because a field may refer to an object that CopyTree created later
  // than its own.
  for (const Pair& pair : pairs) {
    if (pair.type == nullptr) continue;
    for (const FieldInfo& field : pair.type->fields.list()) {
      CopyValue(*field.type, field.In(static_cast<void*>(pair.to)),
                field.In(static_cast<const void*>(static_cast<const Component*>(pair.from))), map);
    }
  }
  // Done last, so Awake and OnEnable see the copied fields. Without rootActive the copy takes the
  // original's own switch.
  root->SetActive(rootActive.value_or(original.activeSelf()));
  return root;
}

}  // namespace engine
