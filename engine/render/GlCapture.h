#pragma once

#include <epoxy/gl.h>

#include <string>

namespace engine {

/// The offscreen target pictures are drawn into: colour and depth at the picture's size, made
/// again when the size changes.
class GlCapture {
 public:
  GlCapture() = default;
  ~GlCapture();
  GlCapture(const GlCapture&) = delete;
  GlCapture& operator=(const GlCapture&) = delete;

  /// Draws into a width x height picture from now on; false (logged) when it cannot be made.
  bool Begin(int width, int height);
  /// Reads the picture back, writes it to path as an opaque PNG and draws to the window again.
  bool Save(const std::string& path);

 private:
  bool Make(int width, int height);
  void Release();

  GLuint fbo_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
