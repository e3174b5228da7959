#include "engine/scene/Mesh.h"
#include "engine/scene/MeshPrimitives.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct ShapeCase {
  const char* name;
  PrimitiveShape shape;
  Vector3 expectedSize;
};

PrimitiveShape Shape(PrimitiveType type) {
  PrimitiveShape s;
  s.type = type;
  return s;
}

PrimitiveShape Measured(PrimitiveType type, Vector3 size, float radius, float height) {
  PrimitiveShape s = Shape(type);
  s.size = size;
  s.radius = radius;
  s.height = height;
  return s;
}

const std::vector<ShapeCase>& Cases() {
  static const std::vector<ShapeCase> cases = {
      {"quad", Measured(PrimitiveType::Quad, {2, 3, 1}, 0.5f, 1), {2, 3, 0}},
      {"plane", Measured(PrimitiveType::Plane, {4, 1, 2}, 0.5f, 1), {4, 0, 2}},
      {"box", Measured(PrimitiveType::Box, {1, 2, 3}, 0.5f, 1), {1, 2, 3}},
      {"rounded box", Measured(PrimitiveType::RoundedBox, {1, 2, 3}, 0.5f, 1), {1, 2, 3}},
      {"sphere", Measured(PrimitiveType::Sphere, {1, 1, 1}, 0.75f, 1), {1.5f, 1.5f, 1.5f}},
      {"cylinder", Measured(PrimitiveType::Cylinder, {1, 1, 1}, 0.5f, 2), {1, 2, 1}},
      {"capsule", Measured(PrimitiveType::Capsule, {1, 1, 1}, 0.5f, 2), {1, 2, 1}},
      {"cone", Measured(PrimitiveType::Cone, {1, 1, 1}, 1.0f, 1.5f), {2, 1.5f, 2}},
      {"torus", Measured(PrimitiveType::Torus, {1, 1, 1}, 1.0f, 1), {2.4f, 0.4f, 2.4f}},
  };
  return cases;
}

TEST(MeshPrimitivesTest, EveryShapeIsWellFormedAndOfItsSize) {
  for (const ShapeCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<const Mesh> mesh = MeshPrimitives::Get(c.shape);
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->IsValid());
    EXPECT_GT(mesh->triangleCount(), 0u);
    const Vector3 size = mesh->bounds().size();
    EXPECT_NEAR(size.x, c.expectedSize.x, 0.02f);
    EXPECT_NEAR(size.y, c.expectedSize.y, 0.02f);
    EXPECT_NEAR(size.z, c.expectedSize.z, 0.02f);
    EXPECT_TRUE(Vector3::Approximately(mesh->bounds().center, Vector3::zero()));
    for (const Vector3& n : mesh->normals()) EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f);
  }
}

// The renderer culls back faces: every triangle must be clockwise seen from where its normals
// point, i.e. the cross product of its edges must agree with them.
TEST(MeshPrimitivesTest, TrianglesFaceTheirNormals) {
  for (const ShapeCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<const Mesh> mesh = MeshPrimitives::Get(c.shape);
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& idx = mesh->indices();
    for (std::size_t i = 0; i < idx.size(); i += 3) {
      const Vector3 face = Vector3::Cross(v[idx[i + 1]] - v[idx[i]], v[idx[i + 2]] - v[idx[i]]);
      const Vector3 normals = n[idx[i]] + n[idx[i + 1]] + n[idx[i + 2]];
      EXPECT_GE(Vector3::Dot(face, normals), -1e-6f) << "triangle " << i / 3;
    }
  }
}

TEST(MeshPrimitivesTest, OutwardNormalsPointAwayFromTheCentre) {
  for (PrimitiveType type : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::RoundedBox,
                             PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
    std::shared_ptr<const Mesh> mesh = MeshPrimitives::Get(Shape(type));
    for (std::size_t i = 0; i < mesh->vertices().size(); ++i) {
      EXPECT_GT(Vector3::Dot(mesh->vertices()[i], mesh->normals()[i]), 0.0f) << static_cast<int>(type);
    }
  }
}

TEST(MeshPrimitivesTest, SameShapeSharesOneMesh) {
  PrimitiveShape box = Shape(PrimitiveType::Box);
  PrimitiveShape bigger = box;
  bigger.size = {2, 2, 2};
  EXPECT_EQ(MeshPrimitives::Get(box), MeshPrimitives::Get(box));
  EXPECT_NE(MeshPrimitives::Get(box), MeshPrimitives::Get(bigger));
  EXPECT_EQ(MeshPrimitives::Get(Shape(PrimitiveType::None)), nullptr);
  EXPECT_NE(MeshPrimitives::Build(box), MeshPrimitives::Build(box));
}

TEST(MeshTest, RecalculatedNormalsFollowTheWinding) {
  Mesh mesh;
  mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  mesh.SetUv({{0, 0}, {0, 1}, {1, 0}});
  mesh.SetIndices({0, 1, 2});
  EXPECT_FALSE(mesh.IsValid());
  mesh.RecalculateNormals();
  EXPECT_TRUE(mesh.IsValid());
  EXPECT_TRUE(Vector3::Approximately(mesh.normals()[0], Vector3::back()));
  const unsigned revision = mesh.revision();
  mesh.SetIndices({0, 1, 5});
  EXPECT_GT(mesh.revision(), revision);
  EXPECT_FALSE(mesh.IsValid());
}

}  // namespace
}  // namespace engine
