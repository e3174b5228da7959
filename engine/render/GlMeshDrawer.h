#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/GlShaders.h"

#include <array>
#include <cstdint>

namespace engine {

class GlResourceCache;
class Mesh;
class Texture2D;
struct Color;
struct FrameLighting;
struct MeshItem;

/// Draws meshes, each with the build of the mesh shader its kind of draw needs. A run of draws
/// shares one view and light, which each shader takes once, when first used in the run.
class GlMeshDrawer {
 public:
  GlMeshDrawer(GlShaders& shaders, GlResourceCache& cache);

  /// Starts a run of draws seen from eye through viewProjection and lit by lighting, which must
  /// last until the run ends; also after another program was used.
  void Begin(const FrameLighting& lighting, const Vector3& eye, const Matrix4x4& viewProjection);
  /// Draws a mesh of the frame, lit by the point lights whose reach touches its bounds.
  void Draw(const MeshItem& item);
  /// Draws a mesh; lights: which of the run's point lights reach it, one bit each.
  void Draw(const Mesh& mesh, const Matrix4x4& model, const Color& color, bool lit, const Texture2D* texture,
            unsigned lights);

 private:
  /// What a shader holds of the runs.
  struct Held {
    std::uint64_t run = 0;     ///< The run whose view and light it holds.
    unsigned pointLights = 0;  ///< Which of the run's point lights it holds, one bit each.
  };

  const GlMeshShader& Use(bool lit, bool textured, unsigned lights);
  void SetRunUniforms(const GlMeshShader& shader, Held& held) const;
  void SetPointLights(const GlMeshShader& shader, Held& held, unsigned lights) const;

  GlShaders& shaders_;
  GlResourceCache& cache_;
  const FrameLighting* lighting_ = nullptr;
  Vector3 eye_;
  Matrix4x4 viewProjection_;
  std::uint64_t run_ = 0;
  std::array<Held, GlShaders::kMeshKinds> held_{};
  const GlMeshShader* inUse_ = nullptr;
};

}  // namespace engine
