#pragma once

#include "engine/render/RenderFrame.h"

#include <epoxy/gl.h>

#include <array>
#include <cstddef>

namespace engine {

/// One build of the mesh shader, for one kind of draw, and where its uniforms are.
struct GlMeshShader {
  GLuint program = 0;
  GLint model = -1;
  GLint viewProjection = -1;
  GLint normal = -1;
  GLint color = -1;
  GLint texture = -1;
  GLint eye = -1;
  GLint toSun = -1;
  GLint sunColor = -1;
  GLint ambient = -1;
  GLint pointPlaces = -1;
  GLint pointColors = -1;
};

/// The shader of flat geometry (the sky, lines, particles, the UI's quads) and where its uniforms are.
struct GlSpriteShader {
  GLuint program = 0;
  GLint viewProjection = -1;
  GLint texture = -1;
  GLint alphaMask = -1;
};

/// The renderer's shader programs: the sprite shader, and the mesh shader built once for each kind
/// of draw (lit or not, textured or not, and the number of point lights), each kind when first
/// drawn.
class GlShaders {
 public:
  /// The kinds of mesh draw: unlit, or lit by 0 to kMaxPointLights point lights; each plain or textured.
  static constexpr std::size_t kMeshKinds = (FrameLighting::kMaxPointLights + 2) * 2;

  /// The kind of a mesh draw, below kMeshKinds.
  static std::size_t MeshKind(bool lit, bool textured, std::size_t pointLights);

  GlShaders() = default;
  ~GlShaders();
  GlShaders(const GlShaders&) = delete;
  GlShaders& operator=(const GlShaders&) = delete;

  /// Builds the sprite shader and the fullest mesh shader, so that a shader that cannot be built
  /// fails here and not mid-game; false (logged) when one cannot be built.
  bool Build();
  /// The mesh shader of a kind, built now when it is not yet.
  const GlMeshShader& Mesh(std::size_t kind);
  /// Uses the sprite shader seen through viewProjection, sampling texture unit 0, with no alpha mask.
  void UseSprite(const Matrix4x4& viewProjection) const;
  /// Whether the sprite shader in use takes its texture's red channel as coverage (glyphs).
  void SetSpriteAlphaMask(bool alphaMask) const;

 private:
  std::array<GlMeshShader, kMeshKinds> meshes_;
  GlSpriteShader sprite_;
};

}  // namespace engine
