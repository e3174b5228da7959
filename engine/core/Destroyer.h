#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class Component;
class GameObject;

/// Deferred destruction: objects asked to be destroyed are marked at once (no further calls
/// reach them) and freed together at the end of the frame, after OnDisable and OnDestroy.
class Destroyer {
 public:
  /// Marks the object and frees it at the end of the frame.
  void Destroy(Object* object);
  /// Destroys the object after delay seconds of game time.
  void DestroyLater(Object* object, double delay);
  /// Frees the object now.
  void DestroyNow(Object* object);
  /// Frees every object whose time has come (the frame's destruction phase).
  void Flush();
  /// Forgets everything pending.
  void Clear();

  /// The destroyer of the running engine.
  static Destroyer& Instance();

 private:
  struct Delayed {
    Ref<Object> object;
    double due;
  };

  static void Mark(Object* object);
  static void FreeGameObject(GameObject* object);
  static void FreeComponent(Component* component);

  std::vector<Ref<Object>> pending_;
  std::vector<Delayed> delayed_;
};

}  // namespace engine
