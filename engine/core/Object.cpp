/*
 * Ties each object's lifetime to its registry id and forwards the static calls to the destroyer,
 * the cloner and the scene manager. The destroy calls do nothing for a null object or when no
 * engine is running.
 */
#include "engine/core/Object.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Destroyer.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneManager.h"

namespace engine {

Object::Object() : id_(ObjectRegistry::Instance().Register(this)) {}

// The base destructor runs last, so the id still resolves while derived destructors run.
Object::~Object() { ObjectRegistry::Instance().Unregister(id_); }

void Object::Destroy(Object* object) {
  if (object != nullptr && Application::Running()) Destroyer::Instance().Destroy(object);
}

void Object::Destroy(Object* object, float delay) {
  if (object != nullptr && Application::Running()) Destroyer::Instance().DestroyLater(object, delay);
}

void Object::DestroyImmediate(Object* object) {
  if (object != nullptr && Application::Running()) Destroyer::Instance().DestroyNow(object);
}

GameObject* Object::Instantiate(const GameObject& original, Transform* parent) {
  return ObjectCloner::Clone(original, parent);
}

void Object::DontDestroyOnLoad(Object* object) {
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (go == nullptr) {
    // A component stands for the game object that holds it; null or any other object leaves go
    // null and nothing is kept.
    if (auto* component = dynamic_cast<Component*>(object)) go = component->gameObject();
  }
  if (go != nullptr) SceneManager::Instance().KeepAcrossLoads(go);
}

}  // namespace engine
