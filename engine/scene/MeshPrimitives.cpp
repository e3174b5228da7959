#include "engine/scene/MeshPrimitives.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// Geometry being assembled before it becomes a Mesh.
struct Builder {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<std::uint32_t> indices;

  std::uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<std::uint32_t>(positions.size() - 1);
  }

  // A grid of (columns + 1) x (rows + 1) vertices from place(u, v) with u, v in [0, 1].
  template <class Place>
  void Grid(int columns, int rows, Place&& place) {
    GridThrough(Steps(columns), Steps(rows), place);
  }

  // A grid whose lines stand at the given u and v (each rising from 0 to 1).
  template <class Place>
  void GridThrough(const std::vector<float>& us, const std::vector<float>& vs, Place&& place) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    for (float v : vs) {
      for (float u : us) {
        Vector3 p, n;
        place(u, v, p, n);
        Vertex(p, n, {u, v});
      }
    }
    const auto stride = static_cast<std::uint32_t>(us.size());
    for (std::size_t r = 0; r + 1 < vs.size(); ++r) {
      for (std::size_t c = 0; c + 1 < us.size(); ++c) {
        const std::uint32_t i = base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
        indices.insert(indices.end(), {i, i + stride, i + stride + 1, i, i + stride + 1, i + 1});
      }
    }
  }

  static std::vector<float> Steps(int count) {
    std::vector<float> steps;
    for (int i = 0; i <= count; ++i) steps.push_back(static_cast<float>(i) / static_cast<float>(count));
    return steps;
  }

  // A flat disc (cap) at height y facing up or down.
  void Disc(float radius, float y, bool facingUp, int segments) {
    const Vector3 n = facingUp ? Vector3::up() : Vector3::down();
    const std::uint32_t centre = Vertex({0, y, 0}, n, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
      const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
      const float c = std::cos(a), s = std::sin(a);
      Vertex({c * radius, y, s * radius}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
      if (i > 0) indices.insert(indices.end(), {centre, centre + static_cast<std::uint32_t>(i), centre + static_cast<std::uint32_t>(i) + 1});
    }
  }

  // Builders write triangles in whatever order is convenient; this turns each one so that it
  // is clockwise seen from the side its normals face, which is what the renderer culls by.
  void OrientTriangles() {
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      const Vector3& a = positions[indices[i]];
      const Vector3& b = positions[indices[i + 1]];
      const Vector3& c = positions[indices[i + 2]];
      const Vector3 facing = normals[indices[i]] + normals[indices[i + 1]] + normals[indices[i + 2]];
      if (Vector3::Dot(Vector3::Cross(b - a, c - a), facing) < 0) std::swap(indices[i + 1], indices[i + 2]);
    }
  }

  // Grids that close on a point (a sphere's poles, a cone's tip) make triangles with two corners
  // in one place; they cover no pixel but cost the rasteriser a triangle each.
  void DropDegenerateTriangles() {
    float size = 0.0f;
    for (const Vector3& p : positions) size = std::max(size, p.sqrMagnitude());
    // Twice the area below which a triangle is a line or a point, for a shape of this size.
    const float least = 1e-9f * size;
    std::size_t kept = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      const Vector3& a = positions[indices[i]];
      const Vector3& b = positions[indices[i + 1]];
      const Vector3& c = positions[indices[i + 2]];
      if (Vector3::Cross(b - a, c - a).sqrMagnitude() <= least * least) continue;
      std::copy_n(indices.begin() + static_cast<std::ptrdiff_t>(i), 3, indices.begin() + static_cast<std::ptrdiff_t>(kept));
      kept += 3;
    }
    indices.resize(kept);
  }

  std::shared_ptr<Mesh> Finish() {
    DropDegenerateTriangles();
    OrientTriangles();
    // Built meshes are kept for the run: the slack the lists grew with would stay unused.
    positions.shrink_to_fit();
    normals.shrink_to_fit();
    uvs.shrink_to_fit();
    indices.shrink_to_fit();
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(std::move(uvs));
    mesh->SetIndices(std::move(indices));
    return mesh;
  }
};

// The poles are exact, so that the triangles closing on them are seen to have no area.
Vector3 OnSphere(float u, float v) {
  if (v <= 0.0f) return Vector3::down();
  if (v >= 1.0f) return Vector3::up();
  const float theta = u * 2.0f * Mathf::PI;
  const float phi = v * Mathf::PI;
  return {-std::sin(phi) * std::cos(theta), -std::cos(phi), -std::sin(phi) * std::sin(theta)};
}

void BuildQuad(Builder& b, const PrimitiveShape& s) {
  b.Grid(1, 1, [&](float u, float v, Vector3& p, Vector3& n) {
    p = {(u - 0.5f) * s.size.x, (v - 0.5f) * s.size.y, 0};
    n = Vector3::back();
  });
}

void BuildPlane(Builder& b, const PrimitiveShape& s) {
  b.Grid(1, 1, [&](float u, float v, Vector3& p, Vector3& n) {
    p = {(u - 0.5f) * s.size.x, 0, (v - 0.5f) * s.size.z};
    n = Vector3::up();
  });
}

// The six faces of a cube as (normal, u axis, v axis).
constexpr Vector3 kFaces[6][3] = {
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
};

void BuildBox(Builder& b, const PrimitiveShape& s) {
  const Vector3 half = s.size * 0.5f;
  for (const auto& face : kFaces) {
    b.Grid(1, 1, [&](float u, float v, Vector3& p, Vector3& n) {
      const Vector3 unit = face[0] + face[1] * (u * 2 - 1) + face[2] * (v * 2 - 1);
      p = Vector3::Scale(unit, half);
      n = face[0];
    });
  }
}

// The lines of a face's grid along one of its axes, as fractions of the face: `steps` evenly
// spaced, less each one that lies with both its neighbours on the flat middle of the face, where
// the quads on either side of it make one plane and the same picture as one quad.
std::vector<float> FaceLines(int steps, float half, float inner) {
  const auto flat = [&](int i) {
    return std::abs((2.0f * static_cast<float>(i) / static_cast<float>(steps) - 1.0f) * half) <= inner;
  };
  std::vector<float> lines;
  for (int i = 0; i <= steps; ++i) {
    if (i == 0 || i == steps || !flat(i - 1) || !flat(i) || !flat(i + 1)) {
      lines.push_back(static_cast<float>(i) / static_cast<float>(steps));
    }
  }
  return lines;
}

// Each face is a grid on the box; points are pulled onto the rounded surface: the inner box
// shrunk by the corner radius, plus the radius along the way out of it. Across a face the grid
// takes a quarter of the segments each way from its middle line (at least one).
void BuildRoundedBox(Builder& b, const PrimitiveShape& s) {
  const Vector3 half = s.size * 0.5f;
  const float r = Mathf::Clamp(s.cornerRadius, 0.0f, std::min({half.x, half.y, half.z}));
  const Vector3 inner = half - Vector3(r, r, r);
  const int steps = std::max(1, s.segments / 4) * 2 + 1;
  for (const auto& face : kFaces) {
    const auto lines = [&](const Vector3& axis) {
      return FaceLines(steps, std::abs(Vector3::Dot(axis, half)), std::abs(Vector3::Dot(axis, inner)));
    };
    b.GridThrough(lines(face[1]), lines(face[2]), [&](float u, float v, Vector3& p, Vector3& n) {
      const Vector3 onBox = Vector3::Scale(face[0] + face[1] * (u * 2 - 1) + face[2] * (v * 2 - 1), half);
      const Vector3 clamped(Mathf::Clamp(onBox.x, -inner.x, inner.x), Mathf::Clamp(onBox.y, -inner.y, inner.y),
                            Mathf::Clamp(onBox.z, -inner.z, inner.z));
      const Vector3 out = onBox - clamped;
      n = out.sqrMagnitude() > 1e-12f ? out.normalized() : face[0];
      p = clamped + n * r;
    });
  }
}

void BuildSphere(Builder& b, const PrimitiveShape& s) {
  const int around = std::max(3, s.segments);
  b.Grid(around, std::max(2, around / 2), [&](float u, float v, Vector3& p, Vector3& n) {
    n = OnSphere(u, v);
    p = n * s.radius;
  });
}

void BuildCylinderSide(Builder& b, float bottomRadius, float topRadius, float height, int around) {
  const float slope = (bottomRadius - topRadius) / height;
  b.Grid(around, 1, [&](float u, float v, Vector3& p, Vector3& n) {
    const float a = u * 2.0f * Mathf::PI;
    const float radius = Mathf::LerpUnclamped(bottomRadius, topRadius, v);
    p = {std::cos(a) * radius, (v - 0.5f) * height, std::sin(a) * radius};
    n = Vector3(std::cos(a), slope, std::sin(a)).normalized();
  });
}

void BuildCylinder(Builder& b, const PrimitiveShape& s) {
  const int around = std::max(3, s.segments);
  BuildCylinderSide(b, s.radius, s.radius, s.height, around);
  b.Disc(s.radius, s.height * 0.5f, true, around);
  b.Disc(s.radius, -s.height * 0.5f, false, around);
}

void BuildCone(Builder& b, const PrimitiveShape& s) {
  const int around = std::max(3, s.segments);
  BuildCylinderSide(b, s.radius, 0.0f, s.height, around);
  b.Disc(s.radius, -s.height * 0.5f, false, around);
}

// Two hemispheres moved apart by the straight middle part.
void BuildCapsule(Builder& b, const PrimitiveShape& s) {
  const int around = std::max(3, s.segments);
  const int rows = std::max(2, around / 4);
  const float straight = std::max(0.0f, s.height - 2.0f * s.radius);
  for (int upper = 0; upper < 2; ++upper) {
    const float lift = upper ? straight * 0.5f : -straight * 0.5f;
    b.Grid(around, rows, [&](float u, float v, Vector3& p, Vector3& n) {
      n = OnSphere(u, (static_cast<float>(upper) + v) * 0.5f);
      p = n * s.radius + Vector3(0, lift, 0);
    });
  }
  if (straight > 0) BuildCylinderSide(b, s.radius, s.radius, straight, around);
}

void BuildTorus(Builder& b, const PrimitiveShape& s) {
  const int around = std::max(3, s.segments);
  const int tube = std::max(3, around / 2);
  b.Grid(around, tube, [&](float u, float v, Vector3& p, Vector3& n) {
    const float a = u * 2.0f * Mathf::PI;
    const float t = v * 2.0f * Mathf::PI;
    const Vector3 ring(std::cos(a), 0, std::sin(a));
    n = ring * std::cos(t) + Vector3::up() * std::sin(t);
    p = ring * s.radius + n * s.tubeRadius;
  });
}

struct CacheEntry {
  PrimitiveShape shape;
  std::shared_ptr<const Mesh> mesh;
};

std::vector<CacheEntry>& Cache() {
  static std::vector<CacheEntry> cache;
  return cache;
}

}  // namespace

std::shared_ptr<Mesh> MeshPrimitives::Build(const PrimitiveShape& shape) {
  Builder b;
  switch (shape.type) {
    case PrimitiveType::None: return nullptr;
    case PrimitiveType::Quad: BuildQuad(b, shape); break;
    case PrimitiveType::Plane: BuildPlane(b, shape); break;
    case PrimitiveType::Box: BuildBox(b, shape); break;
    case PrimitiveType::RoundedBox: BuildRoundedBox(b, shape); break;
    case PrimitiveType::Sphere: BuildSphere(b, shape); break;
    case PrimitiveType::Cylinder: BuildCylinder(b, shape); break;
    case PrimitiveType::Capsule: BuildCapsule(b, shape); break;
    case PrimitiveType::Cone: BuildCone(b, shape); break;
    case PrimitiveType::Torus: BuildTorus(b, shape); break;
  }
  return b.Finish();
}

std::shared_ptr<const Mesh> MeshPrimitives::Get(const PrimitiveShape& shape) {
  if (shape.type == PrimitiveType::None) return nullptr;
  for (const CacheEntry& entry : Cache()) {
    if (entry.shape == shape) return entry.mesh;
  }
  std::shared_ptr<const Mesh> mesh = Build(shape);
  Cache().push_back({shape, mesh});
  return mesh;
}

std::size_t MeshPrimitives::cachedCount() { return Cache().size(); }

}  // namespace engine
