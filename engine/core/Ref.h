#pragma once

#include "engine/core/Precondition.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"

#include <type_traits>

namespace engine {

/// A weak handle to an engine object. It tests false once the object has been freed, from
/// anywhere and at any time, and never dangles: it holds the object's id, not its address.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : id_(other.id()) {}

  /// A handle to the object of an id (which must be a T, if it lives).
  static Ref FromId(ObjectId id) {
    Ref ref;
    ref.id_ = id;
    return ref;
  }

  /// The object, or nullptr once it is gone.
  T* get() const { return static_cast<T*>(ObjectRegistry::Instance().Resolve(id_)); }
  /// True while the object lives.
  explicit operator bool() const { return get() != nullptr; }
  /// The object; dereferencing a dead handle stops the program with a message naming the id.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  /// The id held.
  ObjectId id() const { return id_; }
  /// Forgets the object.
  void reset() { id_ = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

 private:
  T* Checked() const {
    T* object = get();
    ENGINE_VERIFY(object != nullptr, "dereferenced a dead Ref (slot {}, generation {}); test the Ref before using it",
                  id_.index, id_.generation);
    return object;
  }

  ObjectId id_;
};

}  // namespace engine
