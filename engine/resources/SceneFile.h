#pragma once

#include "engine/core/Asset.h"
#include "engine/resources/ContentDocument.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A scene from a "Scenes/<name>.scene.json" file, and the build list "Scenes/scenes.json"
/// that names the scenes the game may load and the first one.
class SceneFile final : public Asset {
 public:
  explicit SceneFile(std::shared_ptr<const ContentDocument> document) : document_(std::move(document)) {}

  /// Builds the scene's objects into the scene being loaded; false (logged) on problems.
  bool Build() const;
  /// Builds the scene asleep into a scratch scene and frees it again: finds every problem.
  bool Check(std::vector<std::string>& problems) const;

  /// Makes the scene manager load scenes from files, for the scenes of the build list.
  static void InstallLoader();
  /// The first scene of the build list ("Boot"), or empty when the list is missing.
  static std::string FirstScene();
  /// The scenes of the build list.
  static std::vector<std::string> BuildList();

 private:
  std::shared_ptr<const ContentDocument> document_;
};

}  // namespace engine
