#include "engine/core/ComponentTypes.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <deque>
#include <map>

namespace engine {
namespace {

struct Registry {
  std::deque<ComponentType> entries;  // stable addresses
  std::map<std::string, const ComponentType*, std::less<>> byName;
  std::map<std::type_index, const ComponentType*> byType;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

const ComponentType& ComponentTypes::Add(ComponentType entry) {
  // Content writes a component's type and switch beside its fields, so no field may take those names.
  for (const char* reserved : {"type", "enabled"}) {
    if (entry.fields.Find(reserved) != nullptr) {
      Log::Error("component type '{}' declares a field named '{}', which content cannot set", entry.name, reserved);
    }
  }
  Registry& r = TheRegistry();
  r.entries.push_back(std::move(entry));
  const ComponentType& stored = r.entries.back();
  r.byName[stored.name] = &stored;
  r.byType[stored.type] = &stored;
  return stored;
}

const ComponentType* ComponentTypes::Find(std::string_view name) {
  const Registry& r = TheRegistry();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentTypes::Find(std::type_index type) {
  const Registry& r = TheRegistry();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

void ComponentTypes::RegisterCoreTypes() { Register<Transform>("Transform"); }

}  // namespace engine
