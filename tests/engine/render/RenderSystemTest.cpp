/*
 * Checks what the render system draws from a scene, using a renderer that makes no picture but
 * records its draws and its counts for the frame. Data runs from the scene's objects through a
 * harness step into the system's frame, and from there into the renderer's records, so
 * expectations are read after a step and describe the latest one. The simpler tests compare those
 * records with values counted by hand. The kept-mesh tests change a scene that has already been
 * drawn, step again, and compare the result with one worked out afresh from the scene, since
 * anything carried over between frames could be stale.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Frustum.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/LineRenderer.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderableTypes.h"
#include "engine/scene/Texture2D.h"
#include "engine/core/ComponentTypes.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace engine {
namespace {

// Adds a camera ten units back on the z axis, so that meshes placed around the origin are in view.
// Cameras with a lower depth draw first.
Camera* MakeCamera(const char* name, float depth, int mask = LayerMask::kEverything) {
  auto* camera = GameObject::Create(name)->AddComponent<Camera>();
  camera->SetDepth(depth);
  camera->SetCullingMask(mask);
  camera->transform()->SetPosition({0, 0, -10});
  return camera;
}

// Adds a mesh renderer with its default shape, a box of twelve triangles, so a test that only
// counts or orders draws need not choose one.
MeshRenderer* MakeMesh(const Vector3& at, bool transparent = false, int layer = 0) {
  GameObject* go = GameObject::Create("Mesh");
  go->SetLayer(layer);
  go->transform()->SetPosition(at);
  auto* mesh = go->AddComponent<MeshRenderer>();
  mesh->SetTransparent(transparent);
  return mesh;
}

// Member order matters: the system keeps working with the renderer it is given, so the renderer is
// built before it and destroyed after it, and the harness outlives both.
struct RenderFixture : ::testing::Test {
  testing::Harness h;
  NullRenderer renderer;
  RenderSystem system{renderer};
};

// The texture is given a reader instead of texels, so the number of reads shows when it had to
// fetch them again.
TEST_F(RenderFixture, ATextureThatCanBeReadAgainLetsGoOfItsTexelsOnceDrawn) {
  std::vector<std::uint8_t> red(4 * 4 * 4, 255);
  // Each texel is four bytes in the order red, green, blue, alpha. Clearing the second and third
  // of each four turns opaque white into opaque red.
  for (std::size_t i = 0; i < red.size(); i += 4) red[i + 1] = red[i + 2] = 0;
  int reads = 0;
  auto texture = std::make_shared<Texture2D>(4, 4, TextureFormat::RGBA32, [&](std::vector<std::uint8_t>& texels) {
    ++reads;
    texels = red;
    return true;
  });
  // Asking for a pixel makes the first read, before anything has been drawn.
  EXPECT_EQ(texture->GetPixel(1, 1), Color::red());
  MakeCamera("Main", 0);
  MakeMesh({0, 0, 0})->SetTexture(texture);
  h.Step();
  EXPECT_TRUE(texture->texelsReleased()) << "drawn, as if the renderer held its own copy";
  EXPECT_EQ(texture->GetPixel(3, 3), Color::red());
  // One read for each GetPixel call: the first filled the texels that were then drawn, the second
  // came after they were released. Drawing itself added none.
  EXPECT_EQ(reads, 2);
}

// The cameras are created in the order 5, -1, 2, so neither creation order nor its reverse would
// pass. One mesh gives one draw per camera, which makes the draw list show the camera order.
TEST_F(RenderFixture, CamerasDrawInDepthOrder) {
  Camera* late = MakeCamera("Late", 5);
  Camera* early = MakeCamera("Early", -1);
  Camera* middle = MakeCamera("Middle", 2);
  MakeMesh({0, 0, 0});
  h.Step();
  ASSERT_EQ(renderer.lastFrame().cameras, 3);
  ASSERT_EQ(renderer.draws().size(), 3u);
  EXPECT_EQ(renderer.draws()[0].camera, early->id());
  EXPECT_EQ(renderer.draws()[1].camera, middle->id());
  EXPECT_EQ(renderer.draws()[2].camera, late->id());

  // A camera switched off after it has drawn must drop out of the very next frame.
  middle->SetEnabled(false);
  h.Step();
  EXPECT_EQ(renderer.lastFrame().cameras, 2);
}

// One camera is kept through the cases and only its mask changes, so a mask read once and
// remembered would fail from the second case on.
TEST_F(RenderFixture, CullingMasksChooseTheLayersEachCameraDraws) {
  struct Case {
    const char* name;
    int mask;
    int expectedMeshes;
  };
  const std::vector<Case> cases = {
      {"everything", LayerMask::kEverything, 3},
      {"nothing", LayerMask::kNothing, 0},
      {"default only", LayerMask::Bit(0), 1},
      {"layers 3 and 8", LayerMask::Bit(3) | LayerMask::Bit(8), 2},
  };
  MakeMesh({0, 0, 0}, false, 0);
  MakeMesh({0, 0, 0}, false, 3);
  // Transparent, so that the count is seen to cover both kinds of mesh.
  MakeMesh({0, 0, 0}, true, 8);
  Camera* camera = MakeCamera("Main", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera->SetCullingMask(c.mask);
    h.Step();
    EXPECT_EQ(renderer.lastFrame().meshes, c.expectedMeshes);
  }
}

// With the camera at z = -10 the transparent draws lie 30 (far), 20 (line) and 10 (near) units
// away and are expected in that order. The opaque mesh, 15 away, comes before them whatever its
// distance. The near mesh is created first, so creation order would fail.
TEST_F(RenderFixture, OpaqueFirstThenTransparentFarthestFirst) {
  MakeCamera("Main", 0);
  MeshRenderer* near = MakeMesh({0, 0, 0}, true);
  MeshRenderer* far = MakeMesh({0, 0, 20}, true);
  MeshRenderer* opaque = MakeMesh({0, 0, 5});
  GameObject* lineObject = GameObject::Create("Line");
  auto* line = lineObject->AddComponent<LineRenderer>();
  // Lines are sorted among the transparent meshes, and this one lies between the two.
  line->SetPositions({{-1, 0, 10}, {1, 0, 10}});
  h.Step();
  const auto& draws = renderer.draws();
  ASSERT_EQ(draws.size(), 4u);
  EXPECT_EQ(draws[0].source, opaque->id());
  EXPECT_FALSE(draws[0].transparent);
  EXPECT_EQ(draws[1].source, far->id());
  EXPECT_EQ(draws[2].source, line->id());
  EXPECT_EQ(draws[3].source, near->id());
  EXPECT_TRUE(draws[3].transparent);
  // The line is drawn with the transparent ones but does not count as a mesh.
  EXPECT_EQ(renderer.lastFrame().transparentMeshes, 2);
}

// The distances from the camera are about 15, 40 and 5 in order of creation, so the expected order
// is third, first, second.
TEST_F(RenderFixture, OpaqueMeshesDrawNearestFirstSoThatHiddenPixelsFailTheDepthTest) {
  MakeCamera("Main", 0);
  MeshRenderer* middle = MakeMesh({0, 0, 5});
  MeshRenderer* farthest = MakeMesh({1, 0, 30});
  MeshRenderer* nearest = MakeMesh({-1, 0, -5});
  h.Step();
  const auto& draws = renderer.draws();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].source, nearest->id());
  EXPECT_EQ(draws[1].source, middle->id());
  EXPECT_EQ(draws[2].source, farthest->id());
}

TEST_F(RenderFixture, ACameraLeavesOutTheMeshesItCannotSee) {
  struct Case {
    const char* name;
    Vector3 at;
    // A uniform scale. A mesh centred out of view at x = 100 still has to be drawn when scaling
    // brings its edge into view, so culling must go by extents and not by the centre alone.
    float scale;
    bool seen;
  };
  // The camera stands at z = -10 looking along +z with a 60 degree view and clips at 0.3 and 1000.
  const std::vector<Case> cases = {
      {"in front", {0, 0, 0}, 1, true},
      {"behind", {0, 0, -20}, 1, false},
      {"far to the side", {100, 0, 0}, 1, false},
      {"to the side but reaching into view", {100, 0, 0}, 200, true},
      {"beyond the far plane", {0, 0, 2000}, 1, false},
      {"straddling the camera", {0, 0, -10}, 4, true},
  };
  MakeCamera("Main", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshRenderer* mesh = MakeMesh(c.at);
    mesh->transform()->SetLocalScale(Vector3::one() * c.scale);
    // Opaque and transparent meshes go into separate lists, and both have to be culled.
    for (bool transparent : {false, true}) {
      mesh->SetTransparent(transparent);
      h.Step();
      EXPECT_EQ(renderer.lastFrame().meshes, c.seen ? 1 : 0);
    }
    // The mesh must be gone before the next case, which expects a count of exactly one or none.
    Object::DestroyImmediate(mesh->gameObject());
  }
}

// The frame's meshes are kept from one frame to the next; after any change in between, the frame
// must hold what gathering the scene afresh gives: every running mesh renderer with its current
// world matrix, bounds and look, and the camera drawing exactly those it can see.
struct KeptMeshesScene {
  // The main camera's mask leaves this layer out, so moving a mesh here hides it from that camera
  // while it keeps running and stays in the frame.
  static constexpr int kHiddenLayer = 3;
  // Members are initialised in the order they are declared, so the harness and the render system
  // exist before the initialisers below create scene objects.
  testing::Harness h;
  NullRenderer renderer;
  RenderSystem system{renderer};
  Camera* camera = MakeCamera("Main", 0, LayerMask::kEverything & ~(1 << kHiddenLayer));
  MeshRenderer* first = MakeMesh({-2, 0, 0});
  // The exhibit's parent. Moving it changes the exhibit's world matrix without a call on the
  // exhibit itself.
  Transform* stand = GameObject::Create("Stand")->transform();
  Transform* otherStand = GameObject::Create("OtherStand")->transform();
  MeshRenderer* exhibit = MakeMesh({0, 0, 0});
  MeshRenderer* last = MakeMesh({4, 0, 5});
  // Stays null unless a test adds a second camera.
  Camera* second = nullptr;

  // Hangs the exhibit on the stand, one unit to its side. The stand is at the origin, so the
  // exhibit starts at (1, 0, 0) in the world.
  KeptMeshesScene() {
    otherStand->SetPosition({0, -3, 0});
    exhibit->transform()->SetParent(stand, false);
    exhibit->transform()->SetLocalPosition({1, 0, 0});
  }

  // The running renderables of a kind that cameras draw: not claimed by the UI this frame, and
  // for meshes, with triangles to draw.
  bool Drawable(const Renderable& r) const {
    // The claims come from the last frame built, so the answer only fits a scene that has been
    // stepped since its last change.
    const std::vector<ObjectId>& claimed = system.frame().ui.ownedRenderables;
    if (std::find(claimed.begin(), claimed.end(), r.id()) != claimed.end()) return false;
    // Other kinds need no triangles. Passing this line also makes the cast below valid.
    if (r.kind() != RenderableKind::Mesh) return true;
    const std::shared_ptr<const Mesh>& mesh = static_cast<const MeshRenderer&>(r).mesh();
    return mesh != nullptr && !mesh->indices().empty();
  }

  // Keeps the order in which ForEach visits the renderers; the frame's meshes are compared with
  // this list index by index.
  std::vector<MeshRenderer*> Running() const {
    std::vector<MeshRenderer*> running;
    Renderable::ForEach([&](Renderable* r) {
      if (r->kind() == RenderableKind::Mesh && Drawable(*r)) running.push_back(static_cast<MeshRenderer*>(r));
    });
    return running;
  }

  std::vector<ObjectId> RunningLines() const {
    std::vector<ObjectId> running;
    Renderable::ForEach([&](Renderable* r) {
      if (r->kind() == RenderableKind::Line && Drawable(*r)) running.push_back(r->id());
    });
    return running;
  }

  // Compares the frame with the scene as it is now, first item by item and then by what was drawn.
  // It culls for the main camera alone but reads the draws of the whole frame, so it suits scenes
  // with a single camera. A failed ASSERT here leaves this function, not the test that called it.
  void ExpectFrameMatchesScene() const {
    const std::vector<MeshRenderer*> running = Running();
    const std::vector<MeshItem>& items = system.frame().meshes;
    // The loop indexes both lists with one counter, so their sizes must agree before it starts.
    ASSERT_EQ(items.size(), running.size());
    const Frustum frustum(camera->projectionMatrix() * camera->worldToCameraMatrix());
    std::vector<ObjectId> seen;
    for (std::size_t i = 0; i < running.size(); ++i) {
      const MeshRenderer& r = *running[i];
      const MeshItem& item = items[i];
      const Matrix4x4& model = r.transform()->localToWorldMatrix();
      ASSERT_EQ(item.source, r.id()) << "mesh " << i;
      EXPECT_EQ(item.mesh, r.mesh()) << "mesh " << i;
      EXPECT_EQ(item.model, model) << "mesh " << i;
      // The centre and extents are world-space bounds. They go stale when either the matrix or the
      // mesh's own bounds change, so both are worked out again here.
      EXPECT_EQ(item.center, model.MultiplyPoint3x4(r.mesh()->bounds().center)) << "mesh " << i;
      EXPECT_EQ(item.extents, Frustum::WorldExtents(model, r.mesh()->bounds().extents)) << "mesh " << i;
      EXPECT_EQ(item.color, r.color()) << "mesh " << i;
      EXPECT_EQ(item.texture, r.texture()) << "mesh " << i;
      EXPECT_EQ(item.lit, r.lit()) << "mesh " << i;
      EXPECT_EQ(item.transparent, r.transparent()) << "mesh " << i;
      EXPECT_EQ(item.layer, r.gameObject()->layer()) << "mesh " << i;
      // The camera's choice made afresh: the layer has to be in its mask and the bounds may touch
      // its view.
      if (camera->DrawsLayer(item.layer) && frustum.MayContain(item.center, item.extents)) seen.push_back(r.id());
    }
    std::vector<ObjectId> drawn;
    for (const DrawRecord& draw : renderer.draws()) {
      if (draw.kind == RenderableKind::Mesh) drawn.push_back(draw.source);
    }
    // Drawing order depends on depth, while seen follows the frame's order. Sorting both by id
    // leaves a comparison of which meshes were drawn.
    const auto byIndex = [](ObjectId a, ObjectId b) { return a.index < b.index; };
    std::sort(seen.begin(), seen.end(), byIndex);
    std::sort(drawn.begin(), drawn.end(), byIndex);
    EXPECT_EQ(drawn, seen);
    std::vector<ObjectId> lines;
    for (const LineItem& line : system.frame().lines) lines.push_back(line.source);
    // Not sorted: lines are expected in the order ForEach gives them.
    EXPECT_EQ(lines, RunningLines());
  }

  // Each camera's pass holds the meshes a fresh cull finds, in drawing order: opaque ones nearest
  // first and transparent ones farthest first, meshes of equal depth in the frame's order.
  void ExpectPassesInDrawingOrder() const {
    const RenderFrame& frame = system.frame();
    // Passes are matched to cameras by position, so both lists must run in the same order.
    const std::vector<Camera*> cameras = Camera::allCameras();
    ASSERT_EQ(frame.passes.size(), cameras.size());
    for (std::size_t c = 0; c < cameras.size(); ++c) {
      const Camera& cam = *cameras[c];
      const CameraPass& pass = frame.passes[c];
      const Frustum frustum(cam.projectionMatrix() * cam.worldToCameraMatrix());
      const Vector3 eye = cam.transform()->position();
      std::vector<std::pair<float, std::uint32_t>> opaque;
      std::vector<std::pair<float, std::uint32_t>> transparent;
      for (std::size_t i = 0; i < frame.meshes.size(); ++i) {
        const MeshItem& item = frame.meshes[i];
        if (!cam.DrawsLayer(item.layer) || !frustum.MayContain(item.center, item.extents)) continue;
        // The sort key is the squared distance from the eye to the centre of the bounds, not the
        // depth along the view. Keys are compared exactly below, so this has to be the same
        // calculation the system makes.
        const float depth = (item.center - eye).sqrMagnitude();
        (item.transparent ? transparent : opaque).emplace_back(depth, static_cast<std::uint32_t>(i));
      }
      // Pairs compare by depth and then by index, which puts meshes of equal depth in the frame's
      // order.
      std::sort(opaque.begin(), opaque.end());
      // Only the depth is reversed. Sorting the whole pair downwards would also reverse the
      // indices of meshes at equal depth.
      std::sort(transparent.begin(), transparent.end(), [](const auto& a, const auto& b) {
        return a.first > b.first || (a.first == b.first && a.second < b.second);
      });
      // Takes out the mesh entries with their depth and index. Lines share the pass lists and are
      // skipped here.
      const auto meshes = [](const std::vector<DrawRef>& list) {
        std::vector<std::pair<float, std::uint32_t>> found;
        for (const DrawRef& d : list) {
          if (d.kind == RenderableKind::Mesh) found.emplace_back(d.sortDepth, d.index);
        }
        return found;
      };
      EXPECT_EQ(meshes(pass.opaque), opaque) << "camera " << c;
      EXPECT_EQ(meshes(pass.transparent), transparent) << "camera " << c;
    }
  }

  // Hands the running render system a UI that claims the renderable for the next frame.
  static void ClaimForUi(const Renderable& r) {
    // The claim holds only an id and no quads, so it adds nothing to draw; it just takes the
    // renderable away from the cameras.
    UiDrawList claim;
    claim.Own(r.id());
    RenderSystem::SubmitUi(claim);
  }

  // A right triangle with legs of the given length. Without indices it has vertices but no
  // triangles, so a renderer using it counts as not drawable.
  static std::shared_ptr<Mesh> Triangle(float size, bool withIndices = true) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {0, size, 0}, {size, 0, 0}});
    if (withIndices) mesh->SetIndices({0, 1, 2});
    return mesh;
  }
};

TEST(RenderSystemKeptMeshes, FollowEveryChangeBetweenFrames) {
  struct Case {
    const char* name;
    // Runs once the scene has been drawn twice. It may step further frames itself when the case
    // needs a state in between.
    std::function<void(KeptMeshesScene&)> change;
    // Meshes the main camera draws in the frame after the change.
    int drawn;
  };
  const std::vector<Case> cases = {
      {"nothing changes", [](KeptMeshesScene&) {}, 3},
      {"the stand moves", [](KeptMeshesScene& f) { f.stand->SetPosition({0, 3, 0}); }, 3},
      {"the stand moves the exhibit out of view", [](KeptMeshesScene& f) { f.stand->SetPosition({500, 0, 0}); }, 2},
      {"the exhibit grows", [](KeptMeshesScene& f) { f.exhibit->transform()->SetLocalScale({3, 3, 3}); }, 3},
      {"the exhibit moves to the other stand",
       [](KeptMeshesScene& f) { f.exhibit->transform()->SetParent(f.otherStand, false); }, 3},
      {"the camera turns away", [](KeptMeshesScene& f) { f.camera->transform()->SetEulerAngles({0, 180, 0}); }, 0},
      {"the camera's view narrows onto the exhibit",
       [](KeptMeshesScene& f) {
         // At half a degree either side and about 10 units away, the view reaches less than 0.1
         // units from its axis at the exhibit. The other two meshes are more than two units off
         // that axis, so one mesh remains.
         f.camera->transform()->LookAt(f.exhibit->transform()->position());
         f.camera->SetFieldOfView(1);
       },
       1},
      {"the first mesh is switched off", [](KeptMeshesScene& f) { f.first->SetEnabled(false); }, 2},
      {"the first mesh is switched off and on again",
       [](KeptMeshesScene& f) {
         f.first->SetEnabled(false);
         // Lets a frame be built without the mesh, so switching it on has to bring it back rather
         // than find it still there.
         f.h.Step();
         f.first->SetEnabled(true);
       },
       3},
      {"the first mesh's object is switched off", [](KeptMeshesScene& f) { f.first->gameObject()->SetActive(false); }, 2},
      {"the first mesh is destroyed", [](KeptMeshesScene& f) { Object::Destroy(f.first->gameObject()); }, 2},
      {"a mesh is added", [](KeptMeshesScene&) { MakeMesh({0, 1, 0}); }, 4},
      {"the first mesh leaves and a new one comes in the same frame",
       [](KeptMeshesScene& f) {
         // The number of meshes is the same before and after, so the exchange cannot be noticed by
         // counting.
         Object::DestroyImmediate(f.first->gameObject());
         MakeMesh({0, 1, 0});
       },
       3},
      {"the exhibit takes a bigger shape",
       [](KeptMeshesScene& f) {
         PrimitiveShape shape = f.exhibit->shape();
         shape.size = {4, 4, 4};
         f.exhibit->SetShape(shape);
       },
       3},
      {"the exhibit's own mesh is edited",
       [](KeptMeshesScene& f) {
         auto mesh = std::make_shared<Mesh>();
         mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
         mesh->SetIndices({0, 1, 2});
         f.exhibit->SetMesh(mesh);
         // Has the new mesh drawn once with its small bounds. The edit that follows touches the
         // mesh and not the renderer that uses it, and the bounds must still grow.
         f.h.Step();
         mesh->SetVertices({{0, 0, 0}, {0, 9, 0}, {9, 0, 0}});
       },
       3},
      {"the exhibit changes its look",
       [](KeptMeshesScene& f) {
         f.exhibit->SetColor(Color::red());
         f.exhibit->SetTransparent(true);
       },
       3},
      {"the exhibit is tinted", [](KeptMeshesScene& f) { f.exhibit->SetColor(Color::green()); }, 3},
      {"the exhibit turns transparent", [](KeptMeshesScene& f) { f.exhibit->SetTransparent(true); }, 3},
      {"the exhibit takes a texture",
       [](KeptMeshesScene& f) { f.exhibit->SetTexture(std::make_shared<Texture2D>(2, 2)); }, 3},
      {"the exhibit leaves the light", [](KeptMeshesScene& f) { f.exhibit->SetLit(false); }, 3},
      {"the exhibit becomes another primitive", [](KeptMeshesScene& f) { f.exhibit->SetPrimitive(PrimitiveType::Sphere); },
       3},
      {"the exhibit's primitive is taken away and given back",
       [](KeptMeshesScene& f) {
         f.exhibit->SetPrimitive(PrimitiveType::None);
         // With no primitive there is nothing to draw, so the exhibit leaves the frame here and
         // has to be taken in again afterwards.
         f.h.Step();
         f.exhibit->SetPrimitive(PrimitiveType::Box);
       },
       3},
      {"the exhibit's own mesh loses its triangles",
       [](KeptMeshesScene& f) {
         auto mesh = KeptMeshesScene::Triangle(1);
         f.exhibit->SetMesh(mesh);
         f.h.Step();
         // Again a change made on the shared mesh alone: the renderer stays enabled but has no
         // triangles left, so it must leave the frame.
         mesh->SetIndices({});
       },
       2},
      {"the first mesh moves out of view in the frame the exhibit's own mesh loses its triangles",
       [](KeptMeshesScene& f) {
         auto mesh = KeptMeshesScene::Triangle(1);
         f.exhibit->SetMesh(mesh);
         f.h.Step();
         // Two different changes meet in one frame: the exhibit drops out of the list while the
         // first mesh, still in it, has to be culled at its new place. Only the last mesh is
         // drawn.
         f.first->transform()->SetPosition({500, 0, 0});
         mesh->SetIndices({});
       },
       1},
      {"the exhibit's own mesh without triangles is given some",
       [](KeptMeshesScene& f) {
         auto mesh = KeptMeshesScene::Triangle(1, false);
         f.exhibit->SetMesh(mesh);
         // The exhibit is running but not drawable in this frame; giving its mesh indices must be
         // enough to bring it in.
         f.h.Step();
         mesh->SetIndices({0, 1, 2});
       },
       3},
      {"the UI claims the exhibit", [](KeptMeshesScene& f) { KeptMeshesScene::ClaimForUi(*f.exhibit); }, 2},
      {"the UI lets go of the exhibit",
       [](KeptMeshesScene& f) {
         KeptMeshesScene::ClaimForUi(*f.exhibit);
         // A submitted claim lasts one frame. This step uses it up, and the step after the change
         // must draw the exhibit again.
         f.h.Step();
       },
       3},
      {"a line is switched on",
       [](KeptMeshesScene&) {
         // A line is a renderable too, but the mesh count must stay at three. That the line itself
         // arrives is checked against the running lines.
         auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
         line->SetPositions({{0, 0, 0}, {1, 1, 0}});
       },
       3},
      {"one mesh is switched off and another on in the same frame",
       [](KeptMeshesScene& f) {
         // After this step two meshes run, the first and the exhibit. The next frame again has
         // two, now the exhibit and the last, so the membership changes while the count does not.
         f.last->SetEnabled(false);
         f.h.Step();
         f.first->SetEnabled(false);
         f.last->SetEnabled(true);
       },
       2},
      {"the exhibit goes to a layer the camera leaves out and comes back",
       [](KeptMeshesScene& f) {
         f.exhibit->gameObject()->SetLayer(KeptMeshesScene::kHiddenLayer);
         f.h.Step();
         f.exhibit->gameObject()->SetLayer(0);
       },
       3},
      {"the exhibit moves out of view while on a layer the camera leaves out, then comes back",
       [](KeptMeshesScene& f) {
         f.exhibit->gameObject()->SetLayer(KeptMeshesScene::kHiddenLayer);
         f.h.Step();
         // The move happens while the camera's mask hides the exhibit. On its return it must be
         // judged at x = 501 and not at the place where the camera last drew it.
         f.stand->SetPosition({500, 0, 0});
         f.h.Step();
         f.exhibit->gameObject()->SetLayer(0);
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene for each case, so that one change cannot leak into the next.
    KeptMeshesScene f;
    // The second of these frames is built with the first one's results already at hand, which is
    // the state the change has to disturb.
    f.h.StepFrames(2);
    ASSERT_EQ(f.renderer.lastFrame().meshes, 3);
    c.change(f);
    f.h.Step();
    f.ExpectFrameMatchesScene();
    f.ExpectPassesInDrawingOrder();
    // A count written by hand, so that a mistake shared by the system and the checks above would
    // still show.
    EXPECT_EQ(f.renderer.lastFrame().meshes, c.drawn);
  }
}

// While the cameras stay still, each keeps what it drew and looks again only at the meshes
// that changed; every such change must still reach the camera that draws the mesh.
TEST(RenderSystemKeptMeshes, StillCamerasFollowEveryMeshThatChanges) {
  struct Case {
    const char* name;
    std::function<void(KeptMeshesScene&)> change;
    // Expected sizes of the two passes. The main camera has the lower depth, so its pass is the
    // first.
    int drawnByMain;
    int drawnBySecond;
  };
  // Being a constant, it can be used in the lambdas below without a capture.
  constexpr int kHidden = KeptMeshesScene::kHiddenLayer;
  const std::vector<Case> cases = {
      {"nothing changes", [](KeptMeshesScene&) {}, 3, 0},
      {"the exhibit goes to the layer only the second camera draws",
       [](KeptMeshesScene& f) { f.exhibit->gameObject()->SetLayer(kHidden); }, 2, 1},
      {"the exhibit goes to that layer and comes back",
       [](KeptMeshesScene& f) {
         f.exhibit->gameObject()->SetLayer(kHidden);
         // Lets the exhibit pass to the second camera for one frame, so that coming back must both
         // remove it there and add it here.
         f.h.Step();
         f.exhibit->gameObject()->SetLayer(0);
       },
       3, 0},
      {"the stand moves the exhibit out of view", [](KeptMeshesScene& f) { f.stand->SetPosition({500, 0, 0}); }, 2, 0},
      {"the stand moves the exhibit out of view and back into it",
       [](KeptMeshesScene& f) {
         f.stand->SetPosition({500, 0, 0});
         // Has the exhibit culled for one frame, so that it must be found again rather than never
         // lost.
         f.h.Step();
         f.stand->SetPosition({0, 0, 0});
       },
       3, 0},
      {"a mesh out of view from the start moves into it",
       [](KeptMeshesScene& f) {
         MeshRenderer* away = MakeMesh({-500, 0, 0});
         // Lets the cameras settle with the mesh out of view. It was never drawn, so its move has
         // to be noticed even though no pass holds it.
         f.h.StepFrames(2);
         away->transform()->SetPosition({-1, 1, 0});
       },
       4, 0},
      {"the exhibit comes nearer than the first mesh",
       [](KeptMeshesScene& f) { f.stand->SetPosition({-2, 0, -6}); }, 3, 0},
      {"the last mesh and the exhibit trade places",
       [](KeptMeshesScene& f) {
         // The exhibit ends at (3, 0, 5) + (1, 0, 0) = (4, 0, 5), where the last mesh was, and the
         // last mesh takes the exhibit's old place. Their squared distances, 101 and 241, change
         // hands, and the first mesh at 104 stays between them.
         f.last->transform()->SetPosition({1, 0, 0});
         f.stand->SetPosition({3, 0, 5});
       },
       3, 0},
      {"the exhibit turns transparent", [](KeptMeshesScene& f) { f.exhibit->SetTransparent(true); }, 3, 0},
      {"the first mesh goes to the second camera's layer while the exhibit moves",
       [](KeptMeshesScene& f) {
         // One mesh leaves the main camera's pass in the same frame in which another one there has
         // to be updated.
         f.first->gameObject()->SetLayer(kHidden);
         f.stand->SetPosition({0, 1, 0});
       },
       2, 1},
      {"the main camera's mask leaves the meshes' layer out",
       [](KeptMeshesScene& f) { f.camera->SetCullingMask(1 << kHidden); }, 0, 0},
      {"the second camera's mask takes in the meshes' layer",
       [](KeptMeshesScene& f) { f.second->SetCullingMask(LayerMask::kEverything); }, 3, 3},
      {"the second camera's mask takes in the meshes' layer while the exhibit leaves it",
       [](KeptMeshesScene& f) {
         // Layer 3 and layer 0, so after the step the second camera draws all three meshes. Layer
         // 5 is in the main camera's mask but not in this one, which leaves three and two.
         f.second->SetCullingMask((1 << kHidden) | 1);
         f.h.Step();
         f.exhibit->gameObject()->SetLayer(5);
       },
       3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeptMeshesScene f;
    // Stands where the main camera does but draws only the hidden layer, so at the start its pass
    // is empty.
    f.second = MakeCamera("Second", 1, 1 << kHidden);
    f.h.StepFrames(2);
    c.change(f);
    // The first frame takes in the change. Nothing changes before the second, so it shows whether
    // the updated result is also kept correctly.
    for (int frame = 0; frame < 2; ++frame) {
      f.h.Step();
      f.ExpectPassesInDrawingOrder();
      const std::vector<CameraPass>& passes = f.system.frame().passes;
      ASSERT_EQ(passes.size(), 2u);
      // The scene has no lines or particles, so the two lists together hold just the meshes.
      EXPECT_EQ(passes[0].opaque.size() + passes[0].transparent.size(), static_cast<std::size_t>(c.drawnByMain));
      EXPECT_EQ(passes[1].opaque.size() + passes[1].transparent.size(), static_cast<std::size_t>(c.drawnBySecond));
    }
  }
}

// Counts are summed over the cameras: what both of them see is counted twice, while the UI is
// counted once for the frame.
TEST_F(RenderFixture, CountsMeshesLinesParticlesAndUi) {
  MakeCamera("A", 0);
  MakeCamera("B", 1);
  for (int i = 0; i < 4; ++i) MakeMesh({static_cast<float>(i), 0, 0});
  // This mesh and the next two are left out for different reasons: a disabled component, an
  // inactive object and no primitive.
  MakeMesh({0, 0, 0})->SetEnabled(false);
  MakeMesh({0, 0, 0})->gameObject()->SetActive(false);
  MakeMesh({0, 0, 0})->SetPrimitive(PrimitiveType::None);
  auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  line->SetPositions({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}});
  GameObject::Create("Dot")->AddComponent<LineRenderer>()->SetPositions({{0, 0, 0}});  // one point: no line
  auto* particles = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
  // With no steady emission and a long lifetime, the burst's 25 particles are the whole count, and
  // two cameras make it 50.
  particles->SetRateOverTime(0);
  particles->SetStartLifetime(10.0f);
  particles->SetBursts({{0.0f, 25, 1, 0.01f}});
  auto* uiParticles = GameObject::Create("UiSparks")->AddComponent<ParticleSystem>();
  uiParticles->SetBursts({{0.0f, 5, 1, 0.01f}});
  auto* uiMesh = MakeMesh({0, 0, 0});

  UiDrawList ui;
  // Owned renderables are left to the UI, so neither this particle system nor the mesh below shows
  // up in the cameras' counts.
  ui.Own(uiParticles->id());
  ui.Own(uiMesh->id());
  const Vector2 corners[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  ui.AddQuad(nullptr, corners, uvs, Color::red());
  // The clip rectangle sets this quad apart from the one before it, and two commands are expected.
  // Each quad is two triangles, four in all.
  ui.AddQuad(nullptr, corners, uvs, Color::red(), Rect(0, 0, 5, 5));
  RenderSystem::SubmitUi(ui);
  h.Step();
  const RenderStats& stats = renderer.lastFrame();
  EXPECT_EQ(stats.cameras, 2);
  // Four visible meshes, drawn by two cameras.
  EXPECT_EQ(stats.meshes, 8);
  EXPECT_EQ(stats.meshTriangles, 8 * 12);  // boxes, twelve triangles each
  EXPECT_EQ(stats.lines, 2);
  EXPECT_EQ(stats.particleSystems, 2);
  EXPECT_EQ(stats.particles, 50);
  EXPECT_EQ(stats.uiCommands, 2);
  EXPECT_EQ(stats.uiTriangles, 4);

  h.Step();  // a submitted list lasts one frame
  EXPECT_EQ(renderer.lastFrame().uiCommands, 0);
}

TEST_F(RenderFixture, UiSourcesFillEveryFrameUntilRemoved) {
  int calls = 0;
  const int token = RenderSystem::AddUiSource([&](UiDrawList& list) {
    ++calls;
    // A unit square's corners are the same numbers as its texture coordinates, so one array serves
    // for both.
    const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    list.AddQuad(nullptr, corners, corners, Color::white());
  });
  h.StepFrames(3);
  EXPECT_EQ(calls, 3);
  // Two triangles after three frames, not six: the list a source fills starts empty each frame.
  EXPECT_EQ(renderer.lastFrame().uiTriangles, 2);
  RenderSystem::RemoveUiSource(token);
  h.Step();
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(renderer.lastFrame().uiCommands, 0);
}

// Light order matters here. A point light and a disabled light are created ahead of the sun and
// another directional light after it, so taking simply the first or the last light would fail.
// There is no camera, so lighting must be gathered without one.
TEST_F(RenderFixture, FirstRunningDirectionalLightLightsTheFrame) {
  auto* point = GameObject::Create("Lamp")->AddComponent<Light>();
  point->SetType(LightType::Point);
  point->SetColor(Color(1, 0.5f, 0));
  point->transform()->SetPosition({1, 2, 3});
  auto* off = GameObject::Create("Off")->AddComponent<Light>();
  off->SetEnabled(false);
  auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
  sun->SetIntensity(0.5f);
  // A quarter turn about x tips the light's forward axis from +z to straight down. The frame
  // stores the direction towards the sun, which is the opposite, up.
  sun->transform()->SetEulerAngles({90, 0, 0});  // shining straight down
  GameObject::Create("Moon")->AddComponent<Light>()->SetColor(Color::blue());
  h.Step();
  const FrameLighting& lighting = system.frame().lighting;
  ASSERT_TRUE(lighting.hasSun);
  EXPECT_TRUE(Vector3::Approximately(lighting.toSun, Vector3::up()));
  // White light at intensity 0.5 gives 0.5 in each colour channel, and alpha stays 1.
  EXPECT_TRUE(Color::Approximately(lighting.sunColor, Color(0.5f, 0.5f, 0.5f, 1)));
  ASSERT_EQ(lighting.points.size(), 1u);
  EXPECT_EQ(lighting.points[0].position, Vector3(1, 2, 3));
}

TEST_F(RenderFixture, DestroyedRenderersVanishFromTheNextFrame) {
  MakeCamera("Main", 0);
  MeshRenderer* mesh = MakeMesh({0, 0, 0});
  // Draws the mesh once, so the next frame has something to let go of.
  h.Step();
  EXPECT_EQ(renderer.lastFrame().meshes, 1);
  Object::Destroy(mesh->gameObject());
  h.Step();
  EXPECT_EQ(renderer.lastFrame().meshes, 0);
}

// The call must report failure and also leave no file behind that could be taken for a picture.
TEST_F(RenderFixture, NullRendererMakesNoScreenshot) {
  h.Step();
  EXPECT_FALSE(system.Screenshot((h.dataDir() / "shot.png").string()));
  EXPECT_FALSE(std::filesystem::exists(h.dataDir() / "shot.png"));
}

TEST_F(RenderFixture, RenderableTypesAreRegisteredWithTheirFields) {
  RegisterRenderableTypes();
  for (const char* name : {"Light", "MeshRenderer", "LineRenderer", "ParticleSystem"}) {
    EXPECT_NE(ComponentTypes::Find(name), nullptr) << name;
  }
  const ComponentType* mesh = ComponentTypes::Find("MeshRenderer");
  // Fields are looked up by these exact strings, so renaming one at its registration breaks this
  // test.
  for (const char* field : {"mesh", "color", "texture", "lit", "transparent", "size"}) {
    EXPECT_NE(mesh->fields.Find(field), nullptr) << field;
  }
  MeshRenderer* original = MakeMesh({0, 0, 0}, true);
  // The shape, colour and transparency set here differ from what a new renderer has, so a copy
  // made without its fields would be noticed.
  original->SetPrimitive(PrimitiveType::Torus);
  original->SetColor(Color(0.75f, 0.5f, 0.25f));
  GameObject* copy = Object::Instantiate(*original->gameObject());
  auto* copied = copy->GetComponent<MeshRenderer>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->shape().type, PrimitiveType::Torus);
  EXPECT_EQ(copied->color(), Color(0.75f, 0.5f, 0.25f));
  EXPECT_TRUE(copied->transparent());
  // Compares pointers: the copy uses the same mesh object as the original, not an equal one of its
  // own.
  EXPECT_EQ(copied->mesh(), original->mesh());
}

}  // namespace
}  // namespace engine
