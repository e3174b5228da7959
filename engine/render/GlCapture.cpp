/*
 * Draws into an offscreen framebuffer that is kept between pictures of the same size, then reads
 * its pixels back and hands them to the PNG writer. Begin has to succeed before Save, because Save
 * reads whichever framebuffer is bound and takes the size from the fields Make filled in. A
 * non-zero fbo_ stands for all three GL objects, so it alone decides whether there is something to
 * reuse or delete.
 */
#include "engine/render/GlCapture.h"

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

GlCapture::~GlCapture() { Release(); }

bool GlCapture::Begin(int width, int height) {
  if (fbo_ == 0 || width_ != width || height_ != height) {
    if (!Make(width, height)) return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return true;
}

bool GlCapture::Save(const std::string& path) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL delivers the bottom row first, and WritePng gets the rows in that order.
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The picture is the screen as seen, so it is opaque whatever alpha the blending left.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return ImageFile::WritePng(path, width_, height_, pixels.data());
}

bool GlCapture::Make(int width, int height) {
  // The old objects go first, since the new ids overwrite theirs.
  Release();
  glGenFramebuffers(1, &fbo_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  width_ = width;
  height_ = height;
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
  Log::Error("renderer: cannot make a {}x{} offscreen picture", width, height);
  // Zeroing fbo_ makes the next Begin try again instead of binding an incomplete target.
  Release();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return false;
}

void GlCapture::Release() {
  if (fbo_ == 0) return;
  glDeleteFramebuffers(1, &fbo_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

}  // namespace engine
