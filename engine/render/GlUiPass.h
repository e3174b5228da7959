#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/GlVertexArray.h"

namespace engine {

class GlMeshDrawer;
class GlResourceCache;
class GlShaders;
class UiDrawList;
struct FrameLighting;
struct Rect;
struct RenderFrame;
struct UiDrawCommand;
struct UiMesh;

/// Draws the UI in screen pixels: its flat triangles (quads and glyphs) and its meshes take turns
/// in the list's order, the meshes lit by the frame's directional and ambient light and tested for
/// depth only against the meshes of their own depth layer.
class GlUiPass {
 public:
  GlUiPass(GlShaders& shaders, GlResourceCache& cache, GlMeshDrawer& meshes);

  /// Draws the frame's UI over a target of width x height pixels.
  void Draw(const RenderFrame& frame, int width, int height);

 private:
  /// How the UI's meshes are seen: straight along +z onto the screen's pixels, with a depth range
  /// holding every one of them, so that none is cut by the near or far plane.
  struct MeshView {
    Matrix4x4 viewProjection;
    Vector3 eye;  ///< Far in front of the screen's centre, for the highlight and rim.
  };
  static MeshView MeshViewOf(const UiDrawList& ui, int width, int height);

  void BeginTriangles(const Matrix4x4& screen);
  void BeginMeshes(const FrameLighting& lighting, const MeshView& view);
  void DrawTriangles(const UiDrawCommand& command);
  void DrawMesh(const UiMesh& mesh, const Rect& clip);

  GlShaders& shaders_;
  GlResourceCache& cache_;
  GlMeshDrawer& meshes_;
  GlVertexArray vertices_;
};

}  // namespace engine
