#pragma once

#include "engine/core/Asset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {

/// Triangle geometry on the CPU: positions, normals, texture coordinates, optional vertex
/// colours and indices (three per triangle, clockwise seen from the front). The renderer
/// uploads it and re-uploads whenever the revision changes.
class Mesh final : public Asset {
 public:
  Mesh();

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  /// Per-vertex colours; empty means white.
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }

  /// Replaces the positions (and recomputes the bounds).
  void SetVertices(std::vector<Vector3> vertices);
  /// Replaces the normals (one per vertex).
  void SetNormals(std::vector<Vector3> normals);
  /// Replaces the texture coordinates (one per vertex).
  void SetUv(std::vector<Vector2> uv);
  /// Replaces the vertex colours (one per vertex, or none).
  void SetColors(std::vector<Color> colors);
  /// Replaces the triangle indices.
  void SetIndices(std::vector<std::uint32_t> indices);
  /// Computes smooth normals from the triangles.
  void RecalculateNormals();

  /// The box around the vertices, in the mesh's own space.
  const Bounds& bounds() const { return bounds_; }
  /// Number of triangles.
  std::size_t triangleCount() const { return indices_.size() / 3; }
  /// True when normals and uvs match the vertices, colours are absent or match, and every
  /// index names a vertex.
  bool IsValid() const;

  /// A number unique to this mesh in the process (GPU caches key on it, not on addresses).
  std::uint64_t uid() const { return uid_; }
  /// Increases with each change.
  unsigned revision() const { return revision_; }

 private:
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<std::uint32_t> indices_;
  Bounds bounds_;
  std::uint64_t uid_;
  unsigned revision_ = 1;
};

}  // namespace engine
