/*
 * Checks the geometry of the generated primitive meshes: size, winding, normals, triangle counts
 * and sharing, and lastly the normals a Mesh works out for itself. Small helpers fill in a
 * PrimitiveShape, and the Cases table pairs shapes with the bounds they should have, so several
 * tests can walk the same list. Meshes come from Get, which hands out one shared mesh for equal
 * shapes, or from Build, which makes a new one on each call. The triangle loops read the index
 * list three entries at a time.
 */
#include "engine/math/Mathf.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/MeshPrimitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

struct ShapeCase {
  const char* name;
  PrimitiveShape shape;
  // The full extent of the bounds, which is not always the shape's own size: a sphere of radius
  // 0.75 measures 1.5 whatever its size field says.
  Vector3 expectedSize;
};

PrimitiveShape Shape(PrimitiveType type) {
  PrimitiveShape s;
  s.type = type;
  return s;
}

// Sets all three measures for whichever type is given, though a type may ignore some of them. The
// table rows still have to pass a value for each.
PrimitiveShape Measured(PrimitiveType type, Vector3 size, float radius, float height) {
  PrimitiveShape s = Shape(type);
  s.size = size;
  s.radius = radius;
  s.height = height;
  return s;
}

// The table is built on the first call and then shared, so callers that want more rows must copy
// it. A quad is flat in z and a plane in y. A capsule's height includes its domes. The torus row
// relies on the default tube: 2.4 across and 0.4 high fit a ring radius of 1 and a tube radius of
// 0.2, as 2 * (1 + 0.2) = 2.4.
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
    // Round shapes are built from flat pieces and may fall a little short of the ideal size, hence
    // the wide tolerance.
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
      // On smooth shapes the three corners have different normals, so their sum stands for the
      // direction of the whole triangle.
      const Vector3 normals = n[idx[i]] + n[idx[i + 1]] + n[idx[i + 2]];
      EXPECT_GE(Vector3::Dot(face, normals), -1e-6f) << "triangle " << i / 3;
    }
  }
}

TEST(MeshPrimitivesTest, OutwardNormalsPointAwayFromTheCentre) {
  // Only shapes whose surface faces away from the centre everywhere qualify. The inner side of a
  // torus faces the centre, and on a flat quad or plane the dot product is 0.
  for (PrimitiveType type : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::RoundedBox,
                             PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
    std::shared_ptr<const Mesh> mesh = MeshPrimitives::Get(Shape(type));
    for (std::size_t i = 0; i < mesh->vertices().size(); ++i) {
      EXPECT_GT(Vector3::Dot(mesh->vertices()[i], mesh->normals()[i]), 0.0f) << static_cast<int>(type);
    }
  }
}

PrimitiveShape Round(PrimitiveType type, int segments) {
  PrimitiveShape s = Shape(type);
  s.segments = segments;
  return s;
}

PrimitiveShape Rounded(Vector3 size, float cornerRadius, int segments) {
  PrimitiveShape s = Round(PrimitiveType::RoundedBox, segments);
  s.size = size;
  s.cornerRadius = cornerRadius;
  return s;
}

// Every triangle covers some area: the rasteriser pays for each one, seen or not.
TEST(MeshPrimitivesTest, NoTriangleIsALineOrAPoint) {
  // A copy, so the extra rows do not reach the other tests through the shared table. This test
  // does not read their expected sizes.
  std::vector<ShapeCase> cases = Cases();
  // The corners use up the whole edge, 1 - 2 * 0.5 = 0, so a quad across the flat middle would
  // have no width. The slab below has the same limit in y alone, 0.2 - 2 * 0.1 = 0.
  cases.push_back({"ball of a rounded box", Rounded({1, 1, 1}, 0.5f, 8), {1, 1, 1}});
  cases.push_back({"rounded slab", Rounded({2, 0.2f, 1}, 0.1f, 3), {2, 0.2f, 1}});
  cases.push_back({"coarse cone", Round(PrimitiveType::Cone, 3), {1, 1, 1}});
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<const Mesh> mesh = MeshPrimitives::Get(c.shape);
    ASSERT_TRUE(mesh->IsValid());
    const auto& v = mesh->vertices();
    const auto& idx = mesh->indices();
    for (std::size_t i = 0; i < idx.size(); i += 3) {
      // The cross product of two edges is as long as the area of their parallelogram, so half of
      // it is the triangle.
      const float area = Vector3::Cross(v[idx[i + 1]] - v[idx[i]], v[idx[i + 2]] - v[idx[i]]).magnitude() / 2;
      EXPECT_GT(area, 1e-7f) << "triangle " << i / 3;
    }
  }
}

// What a shape costs the rasteriser: round shapes close on their poles and tips with one
// triangle a step, and a rounded box's faces are one quad across their flat middle.
TEST(MeshPrimitivesTest, ShapesTakeTheTrianglesTheirSegmentsAskFor) {
  struct CountCase {
    const char* name;
    PrimitiveShape shape;
    std::size_t triangles;
  };
  // The sphere of 12 has two polar rows of 12 triangles and four rows of 24, 24 + 96 = 120. The
  // capsule has two domes of 12 + 24 + 24 and no wall between them, also 120. A cylinder adds 24
  // for its side to 12 for each cap. A rounded box has 6 faces of n by n quads with 2 triangles
  // each, so n = 3 gives 108, n = 5 gives 300 and n = 9 gives 972.
  const CountCase cases[] = {
      {"sphere of 12: 6 rows, one triangle a step in the two polar rows", Round(PrimitiveType::Sphere, 12), 120},
      {"sphere of 6", Round(PrimitiveType::Sphere, 6), 24},
      {"cone of 12: side and base", Round(PrimitiveType::Cone, 12), 24},
      {"cylinder of 12: side and two caps", Round(PrimitiveType::Cylinder, 12), 48},
      {"capsule of 12 as tall as it is wide: two domes of 3 rows", Round(PrimitiveType::Capsule, 12), 120},
      {"torus of 12", Round(PrimitiveType::Torus, 12), 144},
      {"rounded box of 8 with small corners: a step each side, one across", Rounded({1, 1, 1}, 0.1f, 8), 6 * 9 * 2},
      {"rounded box of 16 with small corners", Rounded({1, 1, 1}, 0.1f, 16), 6 * 9 * 2},
      {"rounded box of 16 with large corners: all its 9 steps", Rounded({1, 1, 1}, 0.4f, 16), 6 * 81 * 2},
      {"rounded box of 8 all round: every one of its 5 steps", Rounded({1, 1, 1}, 0.5f, 8), 6 * 25 * 2},
      {"rounded box of 4 all round: 3 steps, the fewest", Rounded({1, 1, 1}, 0.5f, 4), 6 * 9 * 2},
      {"rounded box of 2 takes the fewest too", Rounded({1, 1, 1}, 0.5f, 2), 6 * 9 * 2},
      {"rounded box with no rounding is a box", Rounded({1, 1, 1}, 0.0f, 3), 12},
  };
  for (const CountCase& c : cases) {
    EXPECT_EQ(MeshPrimitives::Build(c.shape)->triangleCount(), c.triangles) << c.name;
  }
}

// Every point of a rounded box lies on its surface: the box shrunk by the corner radius, grown
// back by that radius; its faces' middles are flat and its edges round.
TEST(MeshPrimitivesTest, RoundedBoxPointsLieOnTheRoundedSurface) {
  for (const PrimitiveShape& shape : {Rounded({1, 2, 3}, 0.2f, 3), Rounded({0.15f, 0.09f, 0.25f}, 0.04f, 16),
                                      Rounded({1, 1, 1}, 0.5f, 8)}) {
    std::shared_ptr<const Mesh> mesh = MeshPrimitives::Build(shape);
    // Half the size of the shrunken box: {1, 2, 3} with radius 0.2 gives (0.3, 0.8, 1.3). For the
    // unit cube with radius 0.5 it is zero, so that shape is a ball.
    const Vector3 inner = shape.size * 0.5f - Vector3::one() * shape.cornerRadius;
    std::size_t onEdges = 0;
    for (std::size_t i = 0; i < mesh->vertices().size(); ++i) {
      const Vector3& p = mesh->vertices()[i];
      // Clamping each axis gives the point of the shrunken box nearest to p. The way from there to
      // p must be one corner radius long and run along the normal.
      const Vector3 nearest(Mathf::Clamp(p.x, -inner.x, inner.x), Mathf::Clamp(p.y, -inner.y, inner.y),
                            Mathf::Clamp(p.z, -inner.z, inner.z));
      EXPECT_NEAR((p - nearest).magnitude(), shape.cornerRadius, 1e-5f);
      EXPECT_TRUE(Vector3::Approximately(mesh->normals()[i], (p - nearest).normalized()));
      const Vector3 away = p - nearest;
      // Counts the axes on which p sticks out of the shrunken box: one on a flat face, two on an
      // edge, three at a corner. Without the count, a mesh lacking rounded parts could pass.
      const int bent = (std::abs(away.x) > 1e-5f) + (std::abs(away.y) > 1e-5f) + (std::abs(away.z) > 1e-5f);
      if (bent > 1) ++onEdges;
    }
    EXPECT_GT(onEdges, 0u);
  }
}

TEST(MeshPrimitivesTest, SameShapeSharesOneMesh) {
  PrimitiveShape box = Shape(PrimitiveType::Box);
  PrimitiveShape bigger = box;
  bigger.size = {2, 2, 2};
  EXPECT_EQ(MeshPrimitives::Get(box), MeshPrimitives::Get(box));
  EXPECT_NE(MeshPrimitives::Get(box), MeshPrimitives::Get(bigger));
  EXPECT_EQ(MeshPrimitives::Get(Shape(PrimitiveType::None)), nullptr);
  // Both temporary pointers live until the comparison ends, so the second mesh cannot reuse the
  // address of the first.
  EXPECT_NE(MeshPrimitives::Build(box), MeshPrimitives::Build(box));
}

TEST(MeshTest, RecalculatedNormalsFollowTheWinding) {
  Mesh mesh;
  mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  mesh.SetUv({{0, 0}, {0, 1}, {1, 0}});
  mesh.SetIndices({0, 1, 2});
  // The mesh has vertices, uvs and indices but no normals yet, and that alone makes it invalid.
  EXPECT_FALSE(mesh.IsValid());
  mesh.RecalculateNormals();
  EXPECT_TRUE(mesh.IsValid());
  // The edges from vertex 0 are (0, 1, 0) and (1, 0, 0), and their cross product is (0, 0, -1).
  EXPECT_TRUE(Vector3::Approximately(mesh.normals()[0], Vector3::back()));
  const unsigned revision = mesh.revision();
  // Three vertices allow indices 0 to 2, so 5 is out of range. The setter still takes it and
  // raises the revision; only IsValid reports it.
  mesh.SetIndices({0, 1, 5});
  EXPECT_GT(mesh.revision(), revision);
  EXPECT_FALSE(mesh.IsValid());
}

}  // namespace
}  // namespace engine
