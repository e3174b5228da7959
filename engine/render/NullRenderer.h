#pragma once

#include "engine/core/ObjectId.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Renderable.h"

#include <vector>

namespace engine {

/// Counts of what a frame draws (each camera's draws count separately).
struct RenderStats {
  int cameras = 0;
  int meshes = 0;
  int transparentMeshes = 0;
  int meshTriangles = 0;  ///< Triangles of the meshes drawn by cameras (the rasteriser's work).
  int lines = 0;
  int particleSystems = 0;
  int particles = 0;
  int uiCommands = 0;
  int uiTriangles = 0;
  int uiMeshes = 0;  ///< Meshes drawn by the UI (they live under a canvas).
};

/// One draw of a frame, in drawing order.
struct DrawRecord {
  int pass = 0;     ///< Index of the camera pass (cameras in depth order).
  ObjectId camera;  ///< The camera drawing.
  RenderableKind kind = RenderableKind::Mesh;
  ObjectId source;  ///< The renderer component drawn.
  bool transparent = false;  ///< Drawn in the blended pass (transparent meshes, lines, particles).
};

/// The headless renderer: draws nothing, counts what it would draw, and keeps the last
/// frame's draws in order so that tests can check cameras, layers and sorting cheaply.
class NullRenderer final : public Renderer {
 public:
  /// Counts of the last frame.
  const RenderStats& lastFrame() const { return last_; }
  /// The last frame's draws in order.
  const std::vector<DrawRecord>& draws() const { return draws_; }
  /// Frames rendered so far.
  int frameCount() const { return frames_; }

 protected:
  void Draw(const RenderFrame& frame) override;
  bool Capture(const RenderFrame& frame, const std::string& path) override;

 private:
  RenderStats last_;
  std::vector<DrawRecord> draws_;
  int frames_ = 0;
};

}  // namespace engine
