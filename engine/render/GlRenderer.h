#pragma once

#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

class GlCapture;
class GlMeshDrawer;
class GlResourceCache;
class GlScenePass;
class GlShaders;
class GlUiPass;
class Window;

/// Draws frames with OpenGL 3.3 core: per camera, opaque meshes with depth, then the
/// transparent ones, lines and particles blended farthest first, all lit by the frame's
/// directional light, point lights and ambient light with soft wrapped diffuse, a gentle
/// highlight and rim; then the UI in screen pixels, its meshes in their place in its order, lit
/// by the same directional and ambient light and tested for depth only against the meshes of
/// their own canvas. Meshes and textures are uploaded on first use and again when their
/// revision changes; ones unused for a while are released.
class GlRenderer final : public Renderer {
 public:
  /// A renderer for the GL context current now (the window's), or nullptr (logged) when its
  /// shaders cannot be built. With a window, frames are shown on it; without one, or once
  /// SetPicturesOnly(true), frames are not drawn but kept for pictures (Screenshot draws the
  /// last one), so a headless run pays for drawing only when it takes a picture.
  static std::unique_ptr<GlRenderer> Create(Window* window);
  ~GlRenderer() override;

  /// Keeps frames for pictures only instead of showing them on the window.
  void SetPicturesOnly(bool picturesOnly);
  /// Waits until the GPU has finished the frames given so far (for timing).
  void Finish();

 protected:
  void Draw(const RenderFrame& frame) override;
  bool Capture(const RenderFrame& frame, const std::string& path) override;

 private:
  explicit GlRenderer(Window* window);
  void DrawFrame(const RenderFrame& frame);

  std::unique_ptr<GlShaders> shaders_;
  std::unique_ptr<GlResourceCache> cache_;
  std::unique_ptr<GlMeshDrawer> meshes_;
  std::unique_ptr<GlScenePass> scene_;
  std::unique_ptr<GlUiPass> ui_;
  std::unique_ptr<GlCapture> capture_;
  Window* window_;
  bool picturesOnly_;
};

}  // namespace engine
