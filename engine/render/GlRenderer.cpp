/*
 * Runs the GL passes over a frame, either into the window followed by a buffer swap or into an
 * offscreen picture saved to a file. Both ways go through DrawFrame, which resets the state it
 * depends on, then draws the camera passes and the UI on top, all between the cache's BeginFrame
 * and EndFrame.
 */
#include "engine/render/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/GlCapture.h"
#include "engine/render/GlMeshDrawer.h"
#include "engine/render/GlResourceCache.h"
#include "engine/render/GlScenePass.h"
#include "engine/render/GlShaders.h"
#include "engine/render/GlUiPass.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Window.h"

#include <epoxy/gl.h>

namespace engine {

std::unique_ptr<GlRenderer> GlRenderer::Create(Window* window) {
  std::unique_ptr<GlRenderer> renderer(new GlRenderer(window));
  // The error flag also covers GL calls made by the constructors, and any error still pending from
  // before.
  if (!renderer->shaders_->Build() || glGetError() != GL_NO_ERROR) {
    Log::Error("renderer: cannot set up OpenGL drawing");
    return nullptr;
  }
  return renderer;
}

// The passes keep to the declaration order of the members: shaders_, cache_ and meshes_ have to
// exist before they are handed on.
GlRenderer::GlRenderer(Window* window)
    : shaders_(std::make_unique<GlShaders>()),
      cache_(std::make_unique<GlResourceCache>()),
      meshes_(std::make_unique<GlMeshDrawer>(*shaders_, *cache_)),
      scene_(std::make_unique<GlScenePass>(*shaders_, *cache_, *meshes_)),
      ui_(std::make_unique<GlUiPass>(*shaders_, *cache_, *meshes_)),
      capture_(std::make_unique<GlCapture>()),
      window_(window),
      picturesOnly_(window == nullptr) {}

GlRenderer::~GlRenderer() = default;

// Without a window the flag stays true, which keeps Draw from reaching a null window_.
void GlRenderer::SetPicturesOnly(bool picturesOnly) { picturesOnly_ = picturesOnly || window_ == nullptr; }

void GlRenderer::Finish() { glFinish(); }

void GlRenderer::Draw(const RenderFrame& frame) {
  if (picturesOnly_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  DrawFrame(frame);
  window_->SwapBuffers();
}

bool GlRenderer::Capture(const RenderFrame& frame, const std::string& path) {
  if (!capture_->Begin(frame.width, frame.height)) return false;
  DrawFrame(frame);
  return capture_->Save(path);
}

void GlRenderer::DrawFrame(const RenderFrame& frame) {
  cache_->BeginFrame();
  glViewport(0, 0, frame.width, frame.height);
  // glClear obeys the scissor and the depth mask, so settings left by an earlier pass would leave
  // part of the old picture or depth.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const CameraPass& pass : frame.passes) scene_->Draw(frame, pass);
  ui_->Draw(frame, frame.width, frame.height);
  glBindVertexArray(0);
  cache_->EndFrame();
}

}  // namespace engine
