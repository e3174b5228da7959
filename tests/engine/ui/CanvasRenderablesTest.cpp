// Meshes, lines and particles under a canvas belong to the UI: drawn in its order, in screen
// space, faded by its groups, and never by the cameras.
#include "UiTestSupport.h"

#include "engine/core/Transform.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Camera.h"
#include "engine/scene/LineRenderer.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui_test {
namespace {

// Adds a camera and a recording renderer to the UI fixture, so a test can tell who drew an object:
// lastFrame() counts camera meshes and UI meshes separately. Without a camera, the checks that the
// world pass leaves canvas objects out would prove nothing.
class CanvasRenderablesTest : public UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
    GameObject::Create("Camera")->AddComponent<Camera>();
  }

  /// A unit box under a plain point at position (canvas units from the parent's pivot), scaled.
  MeshRenderer* MakeModel(const std::string& name, const Vector3& position, float scale, Transform* parent) {
    // The position and scale sit on this parent object, not on the mesh's own transform. To move a
    // model or take it out of the canvas, use the returned renderer's parent.
    GameObject* point = GameObject::Create(name + "Point", parent);
    point->transform()->SetLocalPosition(position);
    point->transform()->SetLocalScale(Vector3(scale, scale, scale));
    return GameObject::Create(name, point->transform())->AddComponent<MeshRenderer>();
  }

  /// The UI's meshes in draw order.
  const std::vector<UiMesh>& UiMeshes() { return UiSystem::Current().drawList().meshes; }

  // The renderer must be declared before the system that is built on it: members are constructed
  // in this order and destroyed in reverse.
  NullRenderer renderer;
  RenderSystem system{renderer};
};

TEST_F(CanvasRenderablesTest, AMeshUnderACanvasDrawsInItsPlaceInScreenSpaceAndNotInTheWorld) {
  struct Case {
    const char* name;
    int width, height;
    float scaleFactor;
  };
  const std::vector<Case> cases = {{"reference screen", 1080, 1920, 1.0f}, {"half-size screen", 540, 960, 0.5f}};
  MeshRenderer* world = GameObject::Create("WorldBox")->AddComponent<MeshRenderer>();
  // The model is created between the two images under the same canvas, and the command list below
  // is expected to keep that order.
  MakeImage("Before", {0, 0}, {300, 300});
  MeshRenderer* model = MakeModel("Box", {100, -200, 0}, 50, canvasObject->transform());
  MakeImage("After", {0, 0}, {100, 100});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::SetSize(c.width, c.height);
    h.Step();
    EXPECT_EQ(renderer.lastFrame().meshes, 1) << "only the world box is drawn by the camera";
    ASSERT_EQ(renderer.draws().size(), 1u);
    EXPECT_EQ(renderer.draws()[0].source, world->id());
    EXPECT_EQ(renderer.lastFrame().uiMeshes, 1);

    const UiDrawList& list = UiSystem::Current().drawList();
    ASSERT_EQ(list.commands.size(), 3u) << "image, mesh, image";
    // A negative mesh index marks a command that draws no mesh; otherwise the number is an index
    // into list.meshes.
    EXPECT_LT(list.commands[0].mesh, 0);
    EXPECT_EQ(list.commands[1].mesh, 0);
    EXPECT_LT(list.commands[2].mesh, 0);
    ASSERT_EQ(list.meshes.size(), 1u);
    const UiMesh& drawn = list.meshes[0];
    EXPECT_EQ(drawn.source, model->id());
    EXPECT_TRUE(drawn.clearsDepth);
    // Transforming the origin gives the box's centre in screen pixels. On the half-size screen the
    // offset (100, -200) becomes (50, -100) and the height 50 becomes 25.
    const Vector3 centre = drawn.model.MultiplyPoint3x4(Vector3::zero());
    EXPECT_NEAR(centre.x, Centre().x + 100 * c.scaleFactor, 0.01f);
    EXPECT_NEAR(centre.y, Centre().y - 200 * c.scaleFactor, 0.01f);
    EXPECT_NEAR(drawn.model.MultiplyVector(Vector3::up()).magnitude(), 50 * c.scaleFactor, 0.01f)
        << "a unit box under a point of scale 50 is 50 canvas units tall";
  }
}

TEST_F(CanvasRenderablesTest, GroupsFadeCanvasMeshesAndHiddenOnesStayOutOfTheWorld) {
  struct Case {
    const char* name;
    float alpha;
    bool active;
    int expectedUiMeshes;
  };
  const std::vector<Case> cases = {
      {"opaque panel", 1.0f, true, 1},
      {"half faded panel", 0.5f, true, 1},
      {"transparent panel", 0.0f, true, 0},
      {"inactive panel", 1.0f, false, 0},
  };
  RectTransform* panel = MakeRect("Panel", {0, 0}, {500, 500});
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  // The model hangs under the panel, so both the group's alpha and the panel's active flag reach
  // it.
  MeshRenderer* model = MakeModel("Box", {0, 0, 0}, 100, panel);
  model->SetColor(Color(1, 0.5f, 0.25f, 0.8f));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    group->SetAlpha(c.alpha);
    panel->gameObject()->SetActive(c.active);
    h.Step();
    EXPECT_EQ(renderer.lastFrame().meshes, 0) << "the camera never draws it";
    EXPECT_EQ(renderer.lastFrame().uiMeshes, c.expectedUiMeshes);
    // No mesh was drawn in the hidden cases, so reading element 0 would be out of range.
    if (c.expectedUiMeshes == 0) continue;
    // The group multiplies alpha only: at half fade 0.8 * 0.5 = 0.4, while red keeps its full
    // value.
    EXPECT_FLOAT_EQ(UiMeshes()[0].color.a, 0.8f * c.alpha);
    EXPECT_FLOAT_EQ(UiMeshes()[0].color.r, 1.0f);
  }
}

TEST_F(CanvasRenderablesTest, EachCanvasStartsItsOwnDepthLayer) {
  MakeModel("A1", {0, 0, 0}, 10, canvasObject->transform());
  MakeModel("A2", {50, 0, 0}, 10, canvasObject->transform());
  GameObject* second = GameObject::CreateWith<RectTransform>("Overlay");
  // The higher sorting order places this canvas after the first, so the meshes come out as A1, A2,
  // B1, B2.
  second->AddComponent<Canvas>()->SetSortingOrder(5);
  MakeModel("B1", {0, 0, 0}, 10, second->transform());
  MakeModel("B2", {50, 0, 0}, 10, second->transform());
  h.Step();
  ASSERT_EQ(UiMeshes().size(), 4u);
  // Only the first mesh of each canvas clears the depth. Clearing before every mesh would stop
  // meshes of one canvas from hiding each other by depth; never clearing would let one canvas cut
  // into the next.
  const std::vector<bool> expected = {true, false, true, false};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(UiMeshes()[i].clearsDepth, expected[i]) << i;
}

TEST_F(CanvasRenderablesTest, LinesAndParticlesUnderACanvasAreTheUisEvenWhenHidden) {
  RectTransform* panel = MakeRect("Panel", {0, 0}, {500, 500});
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  auto* line = GameObject::Create("Line", panel)->AddComponent<LineRenderer>();
  line->SetUseWorldSpace(false);
  line->SetPositions({{-100, 0, 0}, {100, 0, 0}});
  line->SetWidth(10, 10);
  auto* sparks = GameObject::Create("Sparks", panel)->AddComponent<ParticleSystem>();
  // With no steady rate the burst is the only source of particles, and the long lifetime keeps
  // them alive through the few frames stepped here.
  sparks->SetRateOverTime(0);
  sparks->SetStartLifetime(10.0f);
  sparks->SetBursts({{0.0f, 8, 1, 0.01f}});
  sparks->Play();
  h.StepFrames(2);
  EXPECT_EQ(renderer.lastFrame().lines, 0);
  EXPECT_EQ(renderer.lastFrame().particleSystems, 0);
  // Lines and particles end up as vertices in the UI draw list. The bounds are checked with
  // inequalities because line width and particles may reach further than the end points.
  const Rect bounds = VertexBounds(UiSystem::Current().drawList());
  EXPECT_LE(bounds.xMin(), Centre().x - 100);
  EXPECT_GE(bounds.xMax(), Centre().x + 100);

  group->SetAlpha(0.0f);
  h.Step();
  EXPECT_EQ(renderer.lastFrame().lines, 0);
  EXPECT_EQ(renderer.lastFrame().particleSystems, 0);
  // At zero alpha nothing is emitted for the UI either, so hidden objects are dropped and not
  // handed back to the camera.
  EXPECT_EQ(renderer.lastFrame().uiTriangles, 0);
}

TEST_F(CanvasRenderablesTest, AMeshTakenOutOfTheCanvasIsTheCamerasAgain) {
  MeshRenderer* model = MakeModel("Box", {0, 0, 0}, 100, canvasObject->transform());
  h.Step();
  EXPECT_EQ(renderer.lastFrame().uiMeshes, 1);
  EXPECT_EQ(renderer.lastFrame().meshes, 0);
  // The point above the mesh is detached, since detaching the mesh alone would leave its position
  // and scale behind in the canvas.
  model->transform()->parent()->SetParent(nullptr);
  // In front of the camera, which leaves out what it cannot see.
  model->transform()->parent()->SetPosition({0, 0, 300});
  // One step is enough for the mesh to change sides: the two counts swap, and it is not drawn
  // twice.
  h.Step();
  EXPECT_EQ(renderer.lastFrame().uiMeshes, 0);
  EXPECT_EQ(renderer.lastFrame().meshes, 1);
}

}  // namespace
}  // namespace engine::ui_test
