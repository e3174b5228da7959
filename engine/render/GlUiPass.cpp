/*
 * Walks the frame's UI commands in order, switching GL state only when the kind changes between
 * flat triangles and meshes. The triangles are uploaded once and drawn as index ranges, while
 * meshes go through the shared mesh drawer with a depth range computed from their bounds. Draw
 * leaves the scissor test off and depth writes on, since either could otherwise limit a later
 * clear.
 */
#include "engine/render/GlUiPass.h"

#include "engine/render/GlDrawState.h"
#include "engine/render/GlMeshDrawer.h"
#include "engine/render/GlResourceCache.h"
#include "engine/render/GlShaders.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

GlUiPass::GlUiPass(GlShaders& shaders, GlResourceCache& cache, GlMeshDrawer& meshes)
    : shaders_(shaders),
      cache_(cache),
      meshes_(meshes),
      vertices_(sizeof(UiVertex), {{2, offsetof(UiVertex, position)},
                                   {2, offsetof(UiVertex, uv)},
                                   {4, offsetof(UiVertex, color)}}) {}

void GlUiPass::Draw(const RenderFrame& frame, int width, int height) {
  const UiDrawList& ui = frame.ui;
  if (ui.commands.empty()) return;
  glViewport(0, 0, width, height);
  vertices_.Upload(ui.vertices, ui.indices.data(), ui.indices.size(), GL_STREAM_DRAW);
  // Pixel coordinates with y up: in a target 800 pixels wide, x = 400 lands on clip x = 0.
  const Matrix4x4 screen = Matrix4x4::OrthoLH(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
  const MeshView meshView = MeshViewOf(ui, width, height);
  FrameLighting meshLighting = frame.lighting;
  // Point lights stand among the world's objects, not in the screen space of the UI's meshes.
  meshLighting.points.clear();
  enum class Mode { None, Triangles, Meshes } mode = Mode::None;
  for (const UiDrawCommand& command : ui.commands) {
    if (command.mesh >= 0) {
      if (mode != Mode::Meshes) BeginMeshes(meshLighting, meshView);
      mode = Mode::Meshes;
      DrawMesh(ui.meshes[static_cast<std::size_t>(command.mesh)], command.clip);
    } else if (command.indexCount > 0) {
      if (mode != Mode::Triangles) BeginTriangles(screen);
      mode = Mode::Triangles;
      DrawTriangles(command);
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
}

GlUiPass::MeshView GlUiPass::MeshViewOf(const UiDrawList& ui, int width, int height) {
  float nearest = 0.0f, farthest = 0.0f;
  for (const UiMesh& item : ui.meshes) {
    const Bounds& bounds = item.mesh->bounds();
    const float centre = item.model.MultiplyPoint3x4(bounds.center).z;
    // The box's half-depth after the model transform: with a z row of (0, 0.6, 0.8) and extents of
    // 5, reach is 3 + 4 = 7, so a centre at z 10 spans 3 to 17.
    const float reach = std::fabs(item.model(2, 0)) * bounds.extents.x +
                        std::fabs(item.model(2, 1)) * bounds.extents.y + std::fabs(item.model(2, 2)) * bounds.extents.z;
    nearest = std::min(nearest, centre - reach);
    farthest = std::max(farthest, centre + reach);
  }
  const auto w = static_cast<float>(width);
  const auto h = static_cast<float>(height);
  // The margin of 1 keeps the range from being empty: with no meshes it is -1 to 1.
  return {Matrix4x4::OrthoLH(0, w, 0, h, nearest - 1.0f, farthest + 1.0f),
          Vector3(w * 0.5f, h * 0.5f, nearest - 2.0f * std::max(w, h))};
}

void GlUiPass::BeginTriangles(const Matrix4x4& screen) {
  // Without the depth test nothing is written to depth either, so triangles between two meshes
  // leave that buffer as it was.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  GlDrawState::BlendOver();
  shaders_.UseSprite(screen);
}

void GlUiPass::BeginMeshes(const FrameLighting& lighting, const MeshView& view) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  GlDrawState::CullBackFaces();
  glEnable(GL_BLEND);
  GlDrawState::BlendOver();
  meshes_.Begin(lighting, view.eye, view.viewProjection);
}

void GlUiPass::DrawTriangles(const UiDrawCommand& command) {
  GlDrawState::Scissor(command.clip);
  // Needs the sprite program in use; set per command, so a glyph's mask does not carry over to the
  // next quad.
  shaders_.SetSpriteAlphaMask(command.alphaMask);
  cache_.BindTexture(command.texture);
  vertices_.DrawTriangles(static_cast<GLsizei>(command.indexCount), command.firstIndex);
}

void GlUiPass::DrawMesh(const UiMesh& mesh, const Rect& clip) {
  if (mesh.clearsDepth) {
    // glClear obeys both the scissor box and the depth mask, so both are opened for the clear and
    // set again below for this mesh.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  GlDrawState::Scissor(clip);
  glDepthMask(mesh.transparent ? GL_FALSE : GL_TRUE);
  meshes_.Draw(*mesh.mesh, mesh.model, mesh.color, mesh.lit, mesh.texture.get(), 0);
}

}  // namespace engine
