/*
 * Sets blending, culling, scissor and viewport directly in GL without saving what was there, so a
 * setting lasts until something else changes it.
 */
#include "engine/render/GlDrawState.h"

#include "engine/math/Rect.h"

#include <epoxy/gl.h>

#include <cmath>

namespace engine {
namespace {

struct PixelBox {
  GLint x = 0;
  GLint y = 0;
  GLsizei width = 0;
  GLsizei height = 0;
};

// Rounds outwards so that partly covered pixels count: x = 1.5 to 3.5 becomes x = 1 and width 3.
PixelBox PixelsOf(const Rect& r) {
  PixelBox box;
  box.x = static_cast<GLint>(std::floor(r.x));
  box.y = static_cast<GLint>(std::floor(r.y));
  box.width = static_cast<GLsizei>(std::ceil(r.xMax())) - box.x;
  box.height = static_cast<GLsizei>(std::ceil(r.yMax())) - box.y;
  return box;
}

}  // namespace

// Alpha has its own source factor: 0.5 over 0.5 gives 0.5 + 0.25 = 0.75, where GL_SRC_ALPHA would
// give 0.5.
void GlDrawState::BlendOver() { glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); }

void GlDrawState::CullBackFaces() {
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
}

void GlDrawState::Scissor(const Rect& clip) {
  if (clip.width <= 0 || clip.height <= 0) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  const PixelBox box = PixelsOf(clip);
  glEnable(GL_SCISSOR_TEST);
  glScissor(box.x, box.y, box.width, box.height);
}

bool GlDrawState::Viewport(const Rect& area) {
  const PixelBox box = PixelsOf(area);
  if (box.width <= 0 || box.height <= 0) return false;
  glViewport(box.x, box.y, box.width, box.height);
  // A viewport does not confine glClear; the scissor does.
  glEnable(GL_SCISSOR_TEST);
  glScissor(box.x, box.y, box.width, box.height);
  return true;
}

}  // namespace engine
