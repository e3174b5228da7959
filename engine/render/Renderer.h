#pragma once

#include <string>

namespace engine {

struct RenderFrame;

/// Draws the frames the RenderSystem gathers. GlRenderer draws with OpenGL, NullRenderer
/// (headless) only counts what it would draw.
class Renderer {
 public:
  virtual ~Renderer() = default;

  /// Draws a frame. The frame must stay alive until the next Render or ReleaseFrame, because
  /// a screenshot draws it again.
  void Render(const RenderFrame& frame) {
    lastFrame_ = &frame;
    Draw(frame);
  }
  /// Draws the last frame again into an offscreen picture of the screen's size and writes it
  /// as a PNG file; false (logged) when nothing was rendered yet, the renderer cannot make
  /// pictures, or the file cannot be written.
  bool Screenshot(const std::string& path);
  /// Forgets the last frame (its owner is going away).
  void ReleaseFrame() { lastFrame_ = nullptr; }

 protected:
  /// Draws one frame.
  virtual void Draw(const RenderFrame& frame) = 0;
  /// Draws a frame offscreen and writes it to path.
  virtual bool Capture(const RenderFrame& frame, const std::string& path) = 0;

 private:
  const RenderFrame* lastFrame_ = nullptr;
};

}  // namespace engine
