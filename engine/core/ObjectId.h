#pragma once

#include <cstdint>
#include <functional>

namespace engine {

/// Identity of an engine object: a slot index plus the slot's generation, so that an id of a freed
/// object never resolves again, even after its slot is reused.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  ///< 0 is never issued: a default id names no object.

  /// True for an id that was ever issued.
  bool valid() const { return generation != 0; }
  friend bool operator==(ObjectId a, ObjectId b) = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
  std::size_t operator()(engine::ObjectId id) const noexcept {
    return (static_cast<std::size_t>(id.generation) << 32) ^ id.index;
  }
};
