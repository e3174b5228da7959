#pragma once

#include "engine/render/GlVertexArray.h"
#include "engine/scene/Texture2D.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class Mesh;

/// A mesh's vertex as the mesh shader reads it.
struct GlMeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
  float color[4];
};

/// A mesh's copy on the GPU.
struct GlMesh {
  GlMesh();

  GlVertexArray vertices;
  GLsizei indexCount = 0;  ///< 0 when the mesh is not valid: it draws nothing.
  unsigned revision = 0;
  std::uint64_t lastUsed = 0;
};

/// A texture's copy on the GPU.
struct GlTexture {
  GlTexture();
  ~GlTexture();
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  GLuint id = 0;
  unsigned revision = 0;
  std::uint64_t lastUsed = 0;
};

/// The GPU copies of the meshes and textures drawn, keyed by their uid: uploaded on first use and
/// again when their revision changes, released once unused for a while.
class GlResourceCache {
 public:
  GlResourceCache();

  /// Starts a frame: what is used from now on counts as used in it.
  void BeginFrame();
  /// Ends a frame: now and then, releases what no frame has used for a while.
  void EndFrame();
  /// The mesh's copy, uploaded now when it is new or its revision changed.
  const GlMesh& MeshFor(const Mesh& mesh);
  /// Binds the texture's copy (plain white for none or an empty one) to texture unit 0, uploaded
  /// now when it is new or its revision changed; wrap, when given, replaces the texture's own wrap
  /// mode for this draw.
  void BindTexture(const Texture2D* texture, std::optional<WrapMode> wrap = {});

 private:
  GLuint TextureFor(const Texture2D* texture, std::optional<WrapMode> wrap);
  void Upload(GlMesh& gpu, const Mesh& mesh);
  void Upload(GlTexture& gpu, const Texture2D& texture);

  std::unordered_map<std::uint64_t, GlMesh> meshes_;
  std::unordered_map<std::uint64_t, GlTexture> textures_;
  GlTexture white_;
  std::uint64_t frame_ = 0;
  std::vector<GlMeshVertex> scratch_;
};

}  // namespace engine
