/*
 * Tallies a frame in place of drawing it. Draw starts its counts and draw records afresh, walks
 * the camera passes in order with opaque draws before transparent ones, then adds up the UI
 * commands. Only after that does it release the texels of the textures the frame lists. Capture
 * logs an error and fails.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/Texture2D.h"

namespace engine {
namespace {

// Stands for the upload a device makes: a texture drawn once needs no CPU copy for drawing, as
// on a GPU (its texels come back if code reads them).
void ReleaseDrawnTexels(const RenderFrame& frame) {
  // Goes through the frame's lists and not the passes, so a texture is released even when no
  // camera sees its item. Items sharing a texture release it repeatedly.
  for (const MeshItem& item : frame.meshes) {
    if (item.texture) item.texture->ReleaseTexels();
  }
  for (const LineItem& item : frame.lines) {
    if (item.texture) item.texture->ReleaseTexels();
  }
  for (const ParticleItem& item : frame.particles) {
    if (item.texture) item.texture->ReleaseTexels();
  }
  for (const UiDrawCommand& command : frame.ui.commands) {
    if (command.texture != nullptr) command.texture->ReleaseTexels();
  }
  for (const UiMesh& mesh : frame.ui.meshes) {
    if (mesh.texture) mesh.texture->ReleaseTexels();
  }
}

}  // namespace

void NullRenderer::Draw(const RenderFrame& frame) {
  ++frames_;
  last_ = RenderStats();
  draws_.clear();
  last_.cameras = static_cast<int>(frame.passes.size());
  for (std::size_t p = 0; p < frame.passes.size(); ++p) {
    const CameraPass& pass = frame.passes[p];
    // Runs once per camera and drawable: a 12-triangle mesh seen by two cameras adds 2 to meshes
    // and 24 to meshTriangles.
    auto count = [&](const DrawRef& ref, bool transparent) {
      // The source stays empty here because ref.index only has meaning within the list that
      // ref.kind selects; each case fills it in.
      draws_.push_back({static_cast<int>(p), pass.camera, ref.kind, {}, transparent});
      switch (ref.kind) {
        case RenderableKind::Mesh:
          ++last_.meshes;
          if (transparent) ++last_.transparentMeshes;
          last_.meshTriangles += static_cast<int>(frame.meshes[ref.index].mesh->triangleCount());
          draws_.back().source = frame.meshes[ref.index].source;
          break;
        case RenderableKind::Line:
          ++last_.lines;
          draws_.back().source = frame.lines[ref.index].source;
          break;
        case RenderableKind::Particles:
          ++last_.particleSystems;
          last_.particles += static_cast<int>(frame.particles[ref.index].count);
          draws_.back().source = frame.particles[ref.index].source;
          break;
      }
    };
    for (const DrawRef& ref : pass.opaque) count(ref, false);
    for (const DrawRef& ref : pass.transparent) count(ref, true);
  }
  last_.uiCommands = static_cast<int>(frame.ui.commands.size());
  for (const UiDrawCommand& command : frame.ui.commands) {
    // Three indices make a triangle, so 12 indices count as 4.
    last_.uiTriangles += static_cast<int>(command.indexCount / 3);
    // A negative mesh index marks a command that draws no UiMesh.
    if (command.mesh >= 0) ++last_.uiMeshes;
  }
  ReleaseDrawnTexels(frame);
}

bool NullRenderer::Capture(const RenderFrame&, const std::string& path) {
  Log::Error("screenshot {}: the headless renderer makes no pictures", path);
  return false;
}

}  // namespace engine
