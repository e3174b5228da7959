/*
 * Draws one camera's view by setting GL state directly, in an order where later steps rely on
 * earlier ones: viewport, clear, opaque meshes, then blended items. Meshes go through the shared
 * mesh drawer, while the sky, lines and particles are built on the CPU into vertices_ and indices_
 * and sent out by Flush, which empties both for the next user. The sprite program must be in use
 * before Flush, so DrawSky and DrawTransparent select it first.
 */
#include "engine/render/GlScenePass.h"

#include "engine/render/GlDrawState.h"
#include "engine/render/GlMeshDrawer.h"
#include "engine/render/GlResourceCache.h"
#include "engine/render/GlShaders.h"
#include "engine/render/LineRibbon.h"
#include "engine/render/ParticleQuads.h"
#include "engine/render/RenderFrame.h"

#include <cstddef>

namespace engine {
namespace {

// The Skybox clear: a soft sky from a pale horizon to a clear blue overhead.
constexpr Color kSkyTop(0.47f, 0.68f, 0.90f, 1.0f);
constexpr Color kSkyHorizon(0.85f, 0.90f, 0.95f, 1.0f);

}  // namespace

GlScenePass::GlScenePass(GlShaders& shaders, GlResourceCache& cache, GlMeshDrawer& meshes)
    : shaders_(shaders),
      cache_(cache),
      meshes_(meshes),
      sprites_(sizeof(SpriteVertex), {{3, offsetof(SpriteVertex, position)},
                                      {2, offsetof(SpriteVertex, uv)},
                                      {4, offsetof(SpriteVertex, color)}}) {}

void GlScenePass::Draw(const RenderFrame& frame, const CameraPass& pass) {
  if (!GlDrawState::Viewport(pass.pixelRect)) return;
  Clear(pass);
  const Matrix4x4 viewProjection = pass.projection * pass.view;
  DrawOpaque(frame, pass, viewProjection);
  DrawTransparent(frame, pass, viewProjection);
  glDepthMask(GL_TRUE);
}

void GlScenePass::Clear(const CameraPass& pass) {
  // glClear obeys the depth mask, so with writes off the depth clears below would do nothing.
  glDepthMask(GL_TRUE);
  switch (pass.clearFlags) {
    case CameraClearFlags::SolidColor:
      glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Skybox:
      DrawSky();
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }
}

void GlScenePass::DrawSky() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // The identity matrix makes the corners clip coordinates, so -1 to 1 fills the viewport, and the
  // vertex colours fade from the horizon at the bottom to the sky's top. With the depth test off,
  // the quad writes no depth either.
  shaders_.UseSprite(Matrix4x4::identity());
  const Vector2 uv(0, 0);
  vertices_ = {{{-1, -1, 0}, uv, kSkyHorizon}, {{-1, 1, 0}, uv, kSkyTop}, {{1, 1, 0}, uv, kSkyTop},
               {{1, -1, 0}, uv, kSkyHorizon}};
  indices_ = {0, 1, 2, 0, 2, 3};
  Flush(nullptr);
}

void GlScenePass::DrawOpaque(const RenderFrame& frame, const CameraPass& pass, const Matrix4x4& viewProjection) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  GlDrawState::CullBackFaces();
  meshes_.Begin(frame.lighting, pass.position, viewProjection);
  for (const DrawRef& ref : pass.opaque) meshes_.Draw(frame.meshes[ref.index]);
}

// Meshes and flat geometry take turns in the pass's order, each with its own program.
void GlScenePass::DrawTransparent(const RenderFrame& frame, const CameraPass& pass,
                                  const Matrix4x4& viewProjection) {
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  // DrawOpaque has just called meshes_.Begin, even when the pass has no opaque mesh, so a leading
  // mesh needs no second call. For mesh, line, particles, mesh, the sprite program is set once, at
  // the line, and Begin runs once, at the last mesh.
  bool meshProgramInUse = true;
  for (const DrawRef& ref : pass.transparent) {
    if (ref.kind == RenderableKind::Mesh) {
      if (!meshProgramInUse) meshes_.Begin(frame.lighting, pass.position, viewProjection);
      meshProgramInUse = true;
      glEnable(GL_CULL_FACE);
      // Additive particles drawn earlier may have left another blend function.
      GlDrawState::BlendOver();
      meshes_.Draw(frame.meshes[ref.index]);
      continue;
    }
    if (meshProgramInUse) shaders_.UseSprite(viewProjection);
    meshProgramInUse = false;
    glDisable(GL_CULL_FACE);
    if (ref.kind == RenderableKind::Line) {
      DrawLine(frame, pass, frame.lines[ref.index]);
    } else {
      DrawParticles(frame, pass, frame.particles[ref.index]);
    }
  }
}

void GlScenePass::DrawLine(const RenderFrame& frame, const CameraPass& pass, const LineItem& line) {
  GlDrawState::BlendOver();
  // The bottom-right element is 1 in an orthographic projection and 0 in a perspective one; an
  // orthographic ribbon faces the shared view direction instead of the eye.
  const bool orthographic = pass.projection(3, 3) == 1.0f;
  LineRibbon::Append(line, &frame.linePoints[line.first], pass.position, pass.forward, orthographic, vertices_,
                     indices_);
  // A line's texture repeats along it as its scale and offset move, whatever else uses it.
  Flush(line.texture.get(), WrapMode::Repeat);
}

void GlScenePass::DrawParticles(const RenderFrame& frame, const CameraPass& pass, const ParticleItem& particles) {
  if (particles.additive) {
    // Adds the colour scaled by its alpha and keeps the target's own alpha: red 0.5 at alpha 0.5
    // adds 0.25 to what is there.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  } else {
    GlDrawState::BlendOver();
  }
  ParticleQuads::AppendBillboards(&frame.sprites[particles.first], particles.count, pass.right, pass.up, vertices_,
                                  indices_);
  Flush(particles.texture ? particles.texture.get() : ParticleQuads::DefaultSprite().get());
}

void GlScenePass::Flush(const Texture2D* texture, std::optional<WrapMode> wrap) {
  if (!indices_.empty()) {
    cache_.BindTexture(texture, wrap);
    sprites_.Upload(vertices_, indices_.data(), indices_.size(), GL_STREAM_DRAW);
    sprites_.DrawTriangles(static_cast<GLsizei>(indices_.size()));
  }
  // Emptied even when nothing was drawn, since the next builder appends; clear() keeps the
  // capacity for reuse.
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine
