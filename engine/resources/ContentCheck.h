#pragma once

#include <string>
#include <vector>

namespace engine {

/// What checking the content found.
struct ContentCheckResult {
  int files = 0;
  std::vector<std::string> problems;
};

/// Loads every content file of the content folders that an asset loader reads (prefabs and
/// scenes are built asleep, the rest loaded) and collects every problem reported. Plain text
/// and data files are left to their own checks.
class ContentCheck {
 public:
  /// Checks everything below the content folders; needs a running engine.
  static ContentCheckResult Run();
};

}  // namespace engine
