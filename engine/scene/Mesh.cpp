/*
 * Holds the geometry lists and tracks their changes. Each setter takes over a whole list and
 * raises the revision, without checking it against the other lists; that is left to IsValid, so
 * lists may disagree while a mesh is being filled.
 */
#include "engine/scene/Mesh.h"

#include <atomic>

namespace engine {
namespace {

std::uint64_t NextUid() {
  static std::atomic<std::uint64_t> next{1};
  // Atomic, so meshes made on different threads still get different numbers.
  return next++;
}

}  // namespace

Mesh::Mesh() : uid_(NextUid()) {}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  // Reset first, so that an empty list does not keep the old box.
  bounds_ = Bounds();
  if (!vertices_.empty()) {
    // Starting from a real vertex rather than zero keeps the origin out of the box unless the
    // vertices reach it.
    Vector3 lo = vertices_.front();
    Vector3 hi = lo;
    for (const Vector3& v : vertices_) {
      lo = Vector3::Min(lo, v);
      hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
  }
  ++revision_;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  normals_ = std::move(normals);
  ++revision_;
}

void Mesh::SetUv(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  ++revision_;
}

void Mesh::SetColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  ++revision_;
}

void Mesh::SetIndices(std::vector<std::uint32_t> indices) {
  indices_ = std::move(indices);
  ++revision_;
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> normals(vertices_.size(), Vector3::zero());
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const std::uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
    if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
    // Clockwise triangles seen from the front: this cross product points out of the front.
    const Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    // The cross product is as long as twice the triangle's area, so larger triangles pull a shared
    // vertex's normal further their way.
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) n = n.normalized();
  SetNormals(std::move(normals));
}

bool Mesh::IsValid() const {
  const std::size_t count = vertices_.size();
  if (normals_.size() != count || uv_.size() != count) return false;
  if (!colors_.empty() && colors_.size() != count) return false;
  if (indices_.size() % 3 != 0) return false;
  for (std::uint32_t index : indices_) {
    if (index >= count) return false;
  }
  return true;
}

}  // namespace engine
