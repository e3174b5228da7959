#pragma once

#include "engine/core/Asset.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

/// Reads clips (*.clip.json) and animator controllers (*.controller.json); the formats are
/// described in docs/animation-format.md. Errors name the file and the key and load nothing.
class AnimationLoaders {
 public:
  /// Reads an AnimationClip, or nullptr after logging why.
  static std::shared_ptr<Asset> LoadClip(const std::filesystem::path& file, const std::string& path);
  /// Reads an AnimatorController (loading the clips it names), or nullptr after logging why.
  static std::shared_ptr<Asset> LoadController(const std::filesystem::path& file, const std::string& path);
};

}  // namespace engine
