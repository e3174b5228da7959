#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/resources/ContentDocument.h"

#include <memory>

namespace engine {

class GameObject;
class Transform;

/// A template of objects from a "*.prefab.json" file. The first use builds a sleeping copy of
/// it in the engine's template scene; each Instantiate copies that.
class Prefab final : public Asset {
 public:
  explicit Prefab(std::shared_ptr<const ContentDocument> document) : document_(std::move(document)) {}
  ~Prefab() override;

  /// A fresh, awake copy under parent (nullptr: a root of the active scene), or nullptr when the
  /// file has problems (they are logged).
  GameObject* Instantiate(Transform* parent = nullptr) const;
  /// A copy that stays inactive, for building into other content.
  GameObject* InstantiateInactive(Transform* parent) const;
  /// Whether the template's root is active.
  bool rootActive() const;
  /// Builds the template now; false (with the problems) when the file cannot be built.
  bool Check(std::vector<std::string>& problems) const;

 private:
  GameObject* Template(std::vector<std::string>& problems) const;

  std::shared_ptr<const ContentDocument> document_;
  mutable Ref<GameObject> template_;
};

}  // namespace engine
