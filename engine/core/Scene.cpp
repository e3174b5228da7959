/*
 * Keeps a scene's objects in an unordered array in which each object stores its own slot, so
 * ownership moves between scenes without a search.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> result;
  result.reserve(roots_.size());
  for (Transform* root : roots_) result.push_back(root->gameObject());
  return result;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->scene_ = this;
  object->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
  const std::size_t index = object->sceneIndex_;
  std::unique_ptr<GameObject> owned = std::move(objects_[index]);
  // The last object fills the gap: releasing slot 1 of 4 moves slot 3 into 1 and updates its
  // stored index.
  if (index + 1 != objects_.size()) {
    objects_[index] = std::move(objects_.back());
    objects_[index]->sceneIndex_ = index;
  }
  objects_.pop_back();
  owned->scene_ = nullptr;
  return owned;
}

void Scene::MoveSubtree(Transform* top, Scene& target) {
  top->VisitSubtree([&](Transform* t) {
    GameObject* go = t->gameObject();
    // Only ownership moves; the object keeps its address, and roots_ is not touched.
    if (go->scene_ != &target) target.Adopt(go->scene_->Release(go));
    return true;
  });
}

}  // namespace engine
