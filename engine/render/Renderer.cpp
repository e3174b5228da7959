/*
 * Has the backend capture the frame that Render last remembered; before any Render it logs and
 * returns false.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"

namespace engine {

bool Renderer::Screenshot(const std::string& path) {
  if (lastFrame_ == nullptr) {
    Log::Error("screenshot {}: no frame has been rendered yet", path);
    return false;
  }
  return Capture(*lastFrame_, path);
}

}  // namespace engine
