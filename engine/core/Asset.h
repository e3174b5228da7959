#pragma once

#include <string>

namespace engine {

/// Base of everything loaded from content by resource path: text, prefabs, textures, clips...
class Asset {
 public:
  virtual ~Asset() = default;
  /// The resource path it was loaded from ("UI/Prefabs/HomePanel"), empty for assets made in code.
  const std::string& path() const { return path_; }
  /// Sets the resource path (the loader does).
  void SetPath(std::string path) { path_ = std::move(path); }

 private:
  std::string path_;
};

}  // namespace engine
