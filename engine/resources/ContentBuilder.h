#pragma once

#include "engine/resources/ContentDocument.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Scene;
class Transform;

/// Builds objects from content documents: every object, transform and component with its
/// fields, references resolved by path inside the same document. A document with any problem
/// builds nothing: what was made is destroyed and every problem is reported, naming the file,
/// the object path and the field.
class ContentBuilder {
 public:
  /// Builds a prefab document's root under parent. The root stays inactive when activate is
  /// false (templates and dry runs); else it takes the document's active flag.
  static GameObject* BuildPrefab(const ContentDocument& document, Transform* parent, bool activate,
                                 std::vector<std::string>& problems);
  /// Builds a scene document's root objects into the scene being built; false on problems.
  static bool BuildScene(const ContentDocument& document, bool activate, std::vector<std::string>& problems);
  /// The declared active flag of a prefab document's root.
  static bool RootActive(const ContentDocument& document);
};

}  // namespace engine
