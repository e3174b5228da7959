#include "engine/core/ObjectRegistry.h"

namespace engine {

ObjectId ObjectRegistry::Register(Object* object) {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[index].object = object;
  ++liveCount_;
  return ObjectId{index, slots_[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
  if (Resolve(id) == nullptr) return;
  Slot& slot = slots_[id.index];
  slot.object = nullptr;
  // Generation 0 is reserved for "no object"; skip it when the counter wraps.
  if (++slot.generation == 0) slot.generation = 1;
  freeSlots_.push_back(id.index);
  --liveCount_;
}

ObjectRegistry& ObjectRegistry::Instance() {
  // Ids stay unique for the whole process, across engine restarts in tests. Never destroyed:
  // handles held by other static state (cached assets) may be tested while the process exits.
  static ObjectRegistry* registry = new ObjectRegistry;
  return *registry;
}

}  // namespace engine
