#pragma once

#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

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
  /// SetOffscreen(true), they are drawn into an offscreen picture only.
  static std::unique_ptr<GlRenderer> Create(Window* window);
  ~GlRenderer() override;

  /// Draws frames into an offscreen picture of the screen's size instead of the window.
  void SetOffscreen(bool offscreen);
  /// Waits until the GPU has finished the frames given so far (for timing).
  void Finish();

 protected:
  void Draw(const RenderFrame& frame) override;
  bool Capture(const RenderFrame& frame, const std::string& path) override;

 private:
  struct State;
  explicit GlRenderer(Window* window);

  std::unique_ptr<State> s_;
  Window* window_;
  bool offscreen_;
};

}  // namespace engine
