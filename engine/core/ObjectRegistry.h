#pragma once

#include "engine/core/ObjectId.h"

#include <cstdint>
#include <vector>

namespace engine {

class Object;

/// Maps object ids to live objects. Freed slots are reused with a new generation, so a stale id
/// resolves to nothing instead of to whatever object took its slot.
class ObjectRegistry {
 public:
  /// Issues an id for a new object.
  ObjectId Register(Object* object);
  /// Frees the id: it resolves to nothing from now on.
  void Unregister(ObjectId id);
  /// The live object of an id, or nullptr.
  Object* Resolve(ObjectId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  /// Number of live objects.
  std::size_t liveCount() const { return liveCount_; }

  /// The registry of the running engine.
  static ObjectRegistry& Instance();

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::size_t liveCount_ = 0;
};

}  // namespace engine
