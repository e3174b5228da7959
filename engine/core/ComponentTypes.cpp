/*
 * Keeps one process-wide table of component classes and answers lookups by content name or by C++
 * type. Add stores an entry once in the deque and points both maps at that copy, so the two Find
 * overloads hand out the same address. No entry is erased here, so those pointers stay good for
 * the table's whole life.
 */
#include "engine/core/ComponentTypes.h"

#include "engine/core/Precondition.h"
#include "engine/core/Transform.h"

#include <deque>
#include <map>

namespace engine {
namespace {

struct Registry {
  std::deque<ComponentType> entries;  // stable addresses
  // std::less<> lets Find search with a string_view without building a std::string.
  std::map<std::string, const ComponentType*, std::less<>> byName;
  std::map<std::type_index, const ComponentType*> byType;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// Content writes a component's type and switch beside its fields, so no field may take those names.
bool LeavesContentItsNames(const ComponentType& entry) {
  for (const char* reserved : {"type", "enabled"}) {
    ENGINE_CHECK_OR(entry.fields.Find(reserved) == nullptr, false,
                    "component type '{}' declares a field named '{}', which content cannot set; rename the field",
                    entry.name, reserved);
  }
  return true;
}

}  // namespace

const ComponentType& ComponentTypes::Add(ComponentType entry) {
  // Runs first because the push_back below moves the entry's contents away.
  LeavesContentItsNames(entry);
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
