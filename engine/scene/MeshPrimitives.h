#pragma once

#include "engine/math/Vector3.h"

#include <memory>

namespace engine {

class Mesh;

/// The shapes built in code; the game's models are made of them.
enum class PrimitiveType { None, Quad, Plane, Box, RoundedBox, Sphere, Cylinder, Capsule, Cone, Torus };

/// A primitive and its measures. Each shape reads the measures it needs:
/// Quad: size.x by size.y in the xy plane, facing -z. Plane: size.x by size.z in the xz plane,
/// facing +y. Box: size. RoundedBox: size with edges rounded by cornerRadius. Sphere: radius.
/// Cylinder and Cone: radius and height along y. Capsule: radius and total height along y.
/// Torus: radius to the tube's centre and tubeRadius, around the y axis. segments sets how
/// many steps go around a curve. Every shape is centred on the origin.
struct PrimitiveShape {
  PrimitiveType type = PrimitiveType::None;
  Vector3 size = Vector3::one();
  float radius = 0.5f;
  float height = 1.0f;
  float tubeRadius = 0.2f;
  float cornerRadius = 0.1f;
  int segments = 24;

  friend bool operator==(const PrimitiveShape&, const PrimitiveShape&) = default;
};

/// Builds primitive meshes with normals and uvs, and caches one instance per shape, so that
/// every renderer of the same shape shares one mesh (and one GPU buffer).
class MeshPrimitives {
 public:
  /// The shared mesh of a shape (nullptr for PrimitiveType::None).
  static std::shared_ptr<const Mesh> Get(const PrimitiveShape& shape);
  /// A new mesh of a shape, not cached (for code that edits its copy).
  static std::shared_ptr<Mesh> Build(const PrimitiveShape& shape);
  /// Number of cached shapes.
  static std::size_t cachedCount();
};

}  // namespace engine
