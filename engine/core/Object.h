#pragma once

#include "engine/core/ObjectId.h"

#include <string>

namespace engine {

class GameObject;
class Transform;

/// Base of every engine object that game code can hold by a weak handle: game objects and their
/// components. An object's id stays valid until the object is freed at the end of the frame in
/// which it was destroyed.
class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// The object's identity for weak handles.
  ObjectId id() const { return id_; }
  /// The object's name.
  const std::string& name() const { return name_; }
  /// Renames the object.
  void SetName(std::string name) { name_ = std::move(name); }
  /// True once Destroy was asked for this object (or an ancestor); it is gone at the frame's end.
  bool IsDestroying() const { return destroying_; }

  /// Destroys the object at the end of the frame (a game object with its children and components).
  static void Destroy(Object* object);
  /// Destroys the object after delay seconds of game time, then at the end of that frame.
  static void Destroy(Object* object, float delay);
  /// Destroys the object now. Never call it on an object whose callback is running.
  static void DestroyImmediate(Object* object);
  /// A copy of a live object and everything below it, under parent (see ObjectCloner).
  static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

  /// Keeps a root game object (and its children) alive across single-mode scene loads.
  static void DontDestroyOnLoad(Object* object);

 protected:
  friend class Destroyer;
  std::string name_;
  bool destroying_ = false;

 private:
  ObjectId id_;
};

}  // namespace engine
