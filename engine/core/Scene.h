#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

/// A loaded scene: it owns its objects and keeps its root transforms in order.
class Scene {
 public:
  Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// The scene's name ("GameScene").
  const std::string& name() const { return name_; }
  /// A number unique to this load of the scene.
  int handle() const { return handle_; }
  /// The root objects in order.
  std::vector<GameObject*> GetRootGameObjects() const;
  /// The root transforms in order.
  const std::vector<Transform*>& roots() const { return roots_; }
  /// Number of objects the scene holds, at every depth.
  std::size_t objectCount() const { return objects_.size(); }

  /// Moves a transform's whole subtree (which must already be linked where it belongs) into
  /// another scene.
  static void MoveSubtree(Transform* top, Scene& target);

 private:
  friend class GameObject;
  friend class Transform;
  friend class Destroyer;
  friend class SceneManager;

  void Adopt(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> Release(GameObject* object);

  std::string name_;
  int handle_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
};

}  // namespace engine
