// The mesh combiner folds the static renderers under it into one mesh per look, drawn where and
// how the sources were.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/MeshCombiner.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Texture2D.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

class MeshCombinerTest : public ::testing::Test {
 protected:
  // The position is local to the parent, so a shape under a moved or turned parent is drawn
  // elsewhere in the world.
  MeshRenderer* Shape(const char* name, PrimitiveType type, const Vector3& at, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->SetPrimitive(type);
    return renderer;
  }

  /// Where a renderer draws its mesh's vertex i, in the world.
  static Vector3 WorldVertex(const MeshRenderer& renderer, std::size_t i) {
    return renderer.transform()->localToWorldMatrix().MultiplyPoint3x4(renderer.mesh()->vertices()[i]);
  }

  // Members are built in the order they are declared, so the harness is running before root is
  // created. It must stay above root.
  testing::Harness h;
  GameObject* root = GameObject::Create("Scenery");
};

// Each shape differs from the plain one in a single property, so the number of merged meshes shows
// which properties split a look and which keep a renderer out. Red and Blue differ in colour and
// primitive yet share a mesh, and Blue hangs below Red to show that the fold reaches deeper than
// direct children.
TEST_F(MeshCombinerTest, RunningOpaqueRenderersFoldIntoOneMeshPerLookAndStopDrawing) {
  auto texture = std::make_shared<Texture2D>(2, 2);
  MeshRenderer* red = Shape("Red", PrimitiveType::Box, {0, 0, 0}, root->transform());
  red->SetColor(Color::red());
  MeshRenderer* blue = Shape("Blue", PrimitiveType::Sphere, {2, 0, 0}, red->transform());
  blue->SetColor(Color::blue());
  MeshRenderer* textured = Shape("Textured", PrimitiveType::Box, {4, 0, 0}, root->transform());
  textured->SetTexture(texture);
  MeshRenderer* unlit = Shape("Unlit", PrimitiveType::Box, {6, 0, 0}, root->transform());
  unlit->SetLit(false);
  MeshRenderer* otherLayer = Shape("OtherLayer", PrimitiveType::Box, {8, 0, 0}, root->transform());
  otherLayer->gameObject()->SetLayer(5);
  MeshRenderer* glass = Shape("Glass", PrimitiveType::Box, {10, 0, 0}, root->transform());
  glass->SetTransparent(true);
  MeshRenderer* off = Shape("Off", PrimitiveType::Box, {12, 0, 0}, root->transform());
  off->SetEnabled(false);
  auto* combiner = root->AddComponent<MeshCombiner>();
  // The merge happens during the step, so combined() is read only after it.
  h.Step();

  ASSERT_EQ(combiner->combined().size(), 4u) << "plain lit, textured, unlit, and the other layer";
  std::size_t plainVertices = 0;
  for (const Ref<MeshRenderer>& merged : combiner->combined()) {
    ASSERT_TRUE(merged);
    EXPECT_TRUE(merged->isActiveAndEnabled());
    EXPECT_EQ(merged->color(), Color::white()) << "the colours live in the vertices";
    // Picks out the one group without a texture, lit and on layer 0. It should hold the box of Red
    // and the sphere of Blue, hence the sum of their vertex counts below.
    if (merged->texture() == nullptr && merged->lit() && merged->gameObject()->layer() == 0) {
      plainVertices = merged->mesh()->vertices().size();
    }
  }
  EXPECT_EQ(plainVertices, red->mesh()->vertices().size() + blue->mesh()->vertices().size());
  for (MeshRenderer* folded : {red, blue, textured, unlit, otherLayer}) EXPECT_FALSE(folded->enabled());
  EXPECT_TRUE(glass->enabled()) << "transparent meshes are drawn sorted, never merged";
  EXPECT_FALSE(off->enabled());
  int offVertices = 0;
  for (const Ref<MeshRenderer>& merged : combiner->combined()) {
    // Off stands at x = 12 and the farthest merged shape at x = 8, so bounds that reach 12 would
    // mean it was folded in. Root is not moved here, so mesh space and world space agree.
    offVertices += merged->mesh()->bounds().Contains({12, 0, 0}) ? 1 : 0;
  }
  EXPECT_EQ(offVertices, 0) << "a renderer that was not drawing is not merged";
}

TEST_F(MeshCombinerTest, ACombinerBelowFoldsItsOwnSubtreeAndTheOneAboveLeavesItAlone) {
  MeshRenderer* body = Shape("Body", PrimitiveType::Box, {0, 0, 0}, root->transform());
  GameObject* arm = GameObject::Create("Arm", root->transform());
  arm->transform()->SetLocalPosition({1, 0, 0});
  // Sleeve and Hand lie under both combiners. The vertex counts below show that only the nearer
  // one, on the arm, takes them, and that no vertex is merged twice.
  MeshRenderer* sleeve = Shape("Sleeve", PrimitiveType::Capsule, {0, -0.5f, 0}, arm->transform());
  MeshRenderer* hand = Shape("Hand", PrimitiveType::Sphere, {0, -1, 0}, arm->transform());
  auto* outer = root->AddComponent<MeshCombiner>();
  auto* inner = arm->AddComponent<MeshCombiner>();
  h.Step();

  ASSERT_EQ(outer->combined().size(), 1u);
  ASSERT_EQ(inner->combined().size(), 1u);
  EXPECT_EQ(outer->combined()[0]->mesh()->vertices().size(), body->mesh()->vertices().size());
  EXPECT_EQ(inner->combined()[0]->mesh()->vertices().size(),
            sleeve->mesh()->vertices().size() + hand->mesh()->vertices().size());

  // The arm turns after the merge: its merged mesh turns with it, where its parts would draw.
  arm->transform()->SetLocalEulerAngles({0, 0, 90});
  // The parts no longer draw, but their transforms still follow the arm, so they tell where each
  // vertex belongs. With the arm at (1, 0, 0) and turned 90 degrees about z, the hand's offset (0,
  // -1, 0) becomes (1, 0, 0), which puts its centre at (2, 0, 0).
  const Vector3 first = WorldVertex(*inner->combined()[0], 0);
  // The test does not fix which part is folded first, so merged vertex 0 may come from either one
  // and the nearer match counts.
  EXPECT_LT(std::min(Vector3::Distance(first, WorldVertex(*sleeve, 0)), Vector3::Distance(first, WorldVertex(*hand, 0))),
            1e-4f);
}

TEST_F(MeshCombinerTest, MergedVerticesSitWhereTheSourcesDrewThemInTheirColours) {
  // Root is moved and turned, and the box has its own offset, turn and uneven scale. A merge that
  // dropped one of these transforms, or applied them in the wrong order, would put vertices
  // visibly elsewhere.
  root->transform()->SetPosition({1, 2, 3});
  root->transform()->SetEulerAngles({0, 30, 0});
  MeshRenderer* box = Shape("Box", PrimitiveType::Box, {0.5f, 0, 2}, root->transform());
  box->transform()->SetLocalScale({2, 1, 0.5f});
  box->transform()->SetLocalEulerAngles({10, 20, 30});
  box->SetColor(Color(0.5f, 0.25f, 1.0f, 1.0f));
  auto* combiner = root->AddComponent<MeshCombiner>();
  h.Step();
  ASSERT_EQ(combiner->combined().size(), 1u);
  const MeshRenderer& merged = *combiner->combined()[0].get();
  const Mesh& mesh = *merged.mesh();
  // The loop pairs merged vertex i with source vertex i. That needs equal counts, and it also pins
  // that a single source keeps its vertex order.
  ASSERT_EQ(mesh.vertices().size(), box->mesh()->vertices().size());
  for (std::size_t i = 0; i < mesh.vertices().size(); ++i) {
    const Vector3 drawn = merged.transform()->localToWorldMatrix().MultiplyPoint3x4(mesh.vertices()[i]);
    const Vector3 source = WorldVertex(*box, i);
    EXPECT_NEAR((drawn - source).magnitude(), 0.0f, 1e-4f) << "vertex " << i;
    EXPECT_EQ(mesh.colors()[i], box->color());
  }

  // The merged mesh belongs to the combiner's object: moving it moves the whole.
  root->transform()->SetPosition({-4, 0, 0});
  // The box is a child of root as well, so its own vertex moves along and remains the reference.
  // Had the merge stored world positions, the two would now differ.
  const Vector3 moved = merged.transform()->localToWorldMatrix().MultiplyPoint3x4(mesh.vertices()[0]);
  EXPECT_NEAR((moved - WorldVertex(*box, 0)).magnitude(), 0.0f, 1e-4f);
}

TEST_F(MeshCombinerTest, NormalsStayPerpendicularAndMirroredShapesKeepTheirFrontOutside) {
  struct Case {
    const char* name;
    Vector3 scale;
  };
  // A scale mirrors when the product of its factors is negative. {-1, 1, 1} gives -1, so the
  // winding has to be turned round, while {-1, -2, 1} gives 2 and the winding must stay. {3, 1, 1}
  // mirrors nothing but would tilt normals on slanted faces if they were scaled like points.
  const std::vector<Case> cases = {{"stretched", {3, 1, 1}}, {"mirrored", {-1, 1, 1}}, {"mirrored twice", {-1, -2, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own group without a parent, so its combiner finds only this one box.
    GameObject* group = GameObject::Create(c.name);
    MeshRenderer* box = Shape("Box", PrimitiveType::Box, {0, 0, 0}, group->transform());
    box->transform()->SetLocalScale(c.scale);
    auto* combiner = group->AddComponent<MeshCombiner>();
    h.Step();
    ASSERT_EQ(combiner->combined().size(), 1u);
    const Mesh& mesh = *combiner->combined()[0]->mesh();
    const std::vector<std::uint32_t>& idx = mesh.indices();
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
      const Vector3 a = mesh.vertices()[idx[t]], b = mesh.vertices()[idx[t + 1]], c3 = mesh.vertices()[idx[t + 2]];
      // Fronts wind clockwise as seen from outside: in this left-handed world the face normal
      // (b - a) x (c - a) points out of the box, as its vertex normals and its centre say.
      const Vector3 face = Vector3::Cross(b - a, c3 - a).normalized();
      // The box is centred on the group's origin, so the vector from the origin to the middle of a
      // triangle points outwards.
      const Vector3 centre = (a + b + c3) / 3.0f;
      EXPECT_GT(Vector3::Dot(face, centre), 0.0f) << "triangle " << t / 3;
      // A dot product of 0.99 allows about 8 degrees between the face and the stored normal. One
      // corner is enough, since the faces of a box are flat.
      EXPECT_GT(Vector3::Dot(face, mesh.normals()[idx[t]]), 0.99f) << "triangle " << t / 3;
    }
  }
}

}  // namespace
}  // namespace engine
