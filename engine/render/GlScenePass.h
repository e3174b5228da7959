#pragma once

#include "engine/render/GlVertexArray.h"
#include "engine/render/SpriteVertex.h"
#include "engine/scene/Texture2D.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class GlMeshDrawer;
class GlResourceCache;
class GlShaders;
struct CameraPass;
struct LineItem;
struct Matrix4x4;
struct ParticleItem;
struct RenderFrame;

/// Draws what one camera sees, in its part of the target: its clear (a colour, the sky or depth
/// only), the opaque meshes with depth, then the transparent meshes, lines and particles blended
/// in the pass's order, farthest first.
class GlScenePass {
 public:
  GlScenePass(GlShaders& shaders, GlResourceCache& cache, GlMeshDrawer& meshes);

  /// Draws a camera's pass of the frame.
  void Draw(const RenderFrame& frame, const CameraPass& pass);

 private:
  void Clear(const CameraPass& pass);
  void DrawSky();
  void DrawOpaque(const RenderFrame& frame, const CameraPass& pass, const Matrix4x4& viewProjection);
  void DrawTransparent(const RenderFrame& frame, const CameraPass& pass, const Matrix4x4& viewProjection);
  void DrawLine(const RenderFrame& frame, const CameraPass& pass, const LineItem& line);
  void DrawParticles(const RenderFrame& frame, const CameraPass& pass, const ParticleItem& particles);
  /// Draws the geometry built in vertices_ and indices_, then empties them; wrap, when given,
  /// replaces the texture's own wrap mode.
  void Flush(const Texture2D* texture, std::optional<WrapMode> wrap = {});

  GlShaders& shaders_;
  GlResourceCache& cache_;
  GlMeshDrawer& meshes_;
  GlVertexArray sprites_;
  std::vector<SpriteVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine
