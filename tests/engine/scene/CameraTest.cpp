/*
 * Checks the geometry of Camera: the ways between world, viewport and screen points, the rays, the
 * matrices, the list of cameras, and the copying of its fields. Viewport points run from 0 to 1
 * across the camera's rect, screen points are in pixels from the lower left, and z in both is the
 * depth in front of the camera. An unturned camera looks along +z. The screen size is static, so a
 * test that projects points sets it first. Expected values are worked out by hand or taken from a
 * second camera made afresh.
 */
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Physics.h"
#include "engine/scene/PhysicsTypes.h"
#include "engine/scene/Screen.h"
#include "engine/scene/SphereCollider.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using engine::testing::Harness;

namespace {

// Compares axis by axis; the default tolerance leaves room for float rounding through several
// matrices.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The camera belongs to its game object, so a test gets rid of it by destroying that object.
Camera* MakeCamera(const std::string& name = "Camera") {
  return GameObject::Create(name)->AddComponent<Camera>();
}

// One camera setup and a point in its view. The rect is given in fractions of the screen, the
// angles in degrees.
struct RoundTripCase {
  std::string name;
  bool orthographic;
  int screenWidth;
  int screenHeight;
  Rect rect;
  Vector3 cameraPosition;
  Vector3 cameraEuler;
  Vector3 worldPoint;
};

class CameraTest : public ::testing::Test {
 protected:
  Harness harness;
};

TEST_F(CameraTest, WorldPointsSurviveTheTripToTheScreenAndBack) {
  const std::vector<RoundTripCase> cases = {
      {"perspective portrait", false, 1080, 1920, {0, 0, 1, 1}, {0, 0, -10}, {0, 0, 0}, {1.5f, -2.0f, 3.0f}},
      {"perspective landscape, turned", false, 1920, 1080, {0, 0, 1, 1}, {4, 3, -6}, {20, -35, 10}, {-1.0f, 2.0f, 4.0f}},
      {"perspective in half the screen", false, 800, 600, {0.5f, 0, 0.5f, 1}, {0, 5, -5}, {45, 0, 0}, {0.5f, 0.0f, 2.0f}},
      {"orthographic portrait", true, 1080, 1920, {0, 0, 1, 1}, {0, 0, -10}, {0, 0, 0}, {2.0f, -3.0f, 0.0f}},
      {"orthographic non-square, turned", true, 1000, 400, {0, 0, 1, 1}, {2, 8, -3}, {60, 30, 0}, {3.0f, 1.0f, 2.0f}},
  };
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::SetSize(c.screenWidth, c.screenHeight);
    Camera* camera = MakeCamera(c.name);
    camera->SetOrthographic(c.orthographic);
    camera->SetRect(c.rect);
    camera->transform()->SetPosition(c.cameraPosition);
    camera->transform()->SetEulerAngles(c.cameraEuler);
    // A tiny sphere around the point gives the ray below something to hit.
    auto* target = GameObject::Create("Target " + c.name)->AddComponent<SphereCollider>();
    target->transform()->SetPosition(c.worldPoint);
    target->SetRadius(0.05f);

    const Vector3 screen = camera->WorldToScreenPoint(c.worldPoint);
    EXPECT_GT(screen.z, 0.0f);
    const Rect pixels = camera->pixelRect();
    // In the half-screen case the camera covers x from 400 to 800, so it is not enough for the
    // point to be somewhere on the screen.
    EXPECT_TRUE(pixels.Contains(screen.xy())) << screen.x << ", " << screen.y;
    // The way back works only because z carries the depth: x and y alone would fix a line, not a
    // point.
    ExpectNear(camera->ScreenToWorldPoint(screen), c.worldPoint);
    ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(c.worldPoint)), c.worldPoint);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(screen), hit));
    EXPECT_EQ(hit.collider, target);
    // The ray stops at the surface, 0.05 from the centre; the extra 0.001 is for rounding.
    EXPECT_LT(Vector3::Distance(hit.point, c.worldPoint), 0.051f);
    // Removed at once, so that the next case's ray cannot hit this sphere.
    Object::DestroyImmediate(target->gameObject());
    Object::DestroyImmediate(camera->gameObject());
  }
}

TEST_F(CameraTest, ProjectsKnownPointsToKnownPixels) {
  Screen::SetSize(1000, 500);
  Camera* camera = MakeCamera();
  camera->SetFieldOfView(90);
  // At depth 10 a 90 degree view is 20 units high and, at aspect 2, 40 units wide.
  ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {500, 250, 10});
  // 10 to the right of the middle in a view 40 wide is 0.5 + 10/40 = 0.75 of the width, or pixel
  // 750.
  ExpectNear(camera->WorldToScreenPoint({10, 0, 10}), {750, 250, 10});
  // Half of the 20 units of height lies above the middle, so this point is on the upper edge.
  ExpectNear(camera->WorldToScreenPoint({0, 10, 10}), {500, 500, 10});
  ExpectNear(camera->WorldToViewportPoint({-20, -10, 10}), {0, 0, 10});
  // A point behind the camera is still projected; its negative depth is what tells it apart.
  EXPECT_LT(camera->WorldToViewportPoint({0, 0, -5}).z, 0.0f) << "behind the camera";

  camera->SetOrthographic(true);
  // The size is half the height, so the view is 10 units high and, at aspect 2, 20 wide. The point
  // (5, 2.5) lands at 0.5 + 5/20 and 0.5 + 2.5/10, both 0.75, whatever its depth.
  camera->SetOrthographicSize(5);
  ExpectNear(camera->WorldToViewportPoint({5, 2.5f, 3}), {0.75f, 0.75f, 3});
  ExpectNear(camera->WorldToScreenPoint({-10, -5, 7}), {0, 0, 7});

  // Turned 90 degrees about y the camera looks along world +x, with its right along -z.
  camera->SetOrthographic(false);
  camera->transform()->SetEulerAngles({0, 90, 0});
  ExpectNear(camera->WorldToScreenPoint({10, 0, 0}), {500, 250, 10});
  // With right along -z, a world z of -10 is 10 units to the right, which gives pixel 750 as
  // before.
  ExpectNear(camera->WorldToScreenPoint({10, 0, -10}), {750, 250, 10});
}

// A camera keeps its view and projection between asks; after any change of its placement (its
// own or a parent's), its settings or the screen, it must project as a camera made afresh there.
TEST_F(CameraTest, ProjectionsFollowEveryChangeOfPlacementSettingsAndScreen) {
  // A change is given both the camera and its parent, the rig, because either one can move the
  // view.
  struct Case {
    const char* name;
    void (*change)(Camera& camera, Transform& rig);
  };
  const std::vector<Case> cases = {
      {"nothing changes", [](Camera&, Transform&) {}},
      {"the rig moves", [](Camera&, Transform& rig) { rig.SetPosition({3, -2, 1}); }},
      {"the rig turns", [](Camera&, Transform& rig) { rig.SetEulerAngles({0, 25, 0}); }},
      {"the camera moves on the rig", [](Camera& c, Transform&) { c.transform()->SetLocalPosition({0, 1, -4}); }},
      {"the camera tilts", [](Camera& c, Transform&) { c.transform()->SetLocalEulerAngles({15, 0, 0}); }},
      {"the camera moves to another rig",
       [](Camera& c, Transform&) {
         Transform* other = GameObject::Create("Other rig")->transform();
         other->SetPosition({-5, 0, 2});
         // With false the camera keeps its local placement, so it moves in the world along with
         // its new parent.
         c.transform()->SetParent(other, false);
       }},
      {"the view widens", [](Camera& c, Transform&) { c.SetFieldOfView(90); }},
      {"the near plane moves", [](Camera& c, Transform&) { c.SetNearClipPlane(2); }},
      {"the screen turns", [](Camera&, Transform&) { Screen::SetSize(1920, 1080); }},
      {"the camera takes half the screen", [](Camera& c, Transform&) { c.SetRect({0, 0, 0.5f, 1}); }},
      {"the camera turns orthographic", [](Camera& c, Transform&) { c.SetOrthographic(true); }},
  };
  const std::vector<Vector3> points = {{0, 0, 5}, {1.5f, -2, 8}, {-3, 1, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for each case, because one of the changes turns the screen.
    Screen::SetSize(1080, 1920);
    Transform* rig = GameObject::Create("Rig")->transform();
    rig->SetPosition({0, 0, -10});
    Camera* camera = GameObject::Create("Camera", rig)->AddComponent<Camera>();
    // Projecting once before the change makes the camera compute what it keeps. Without this step
    // a value left over from before the change could not show up.
    for (const Vector3& p : points) camera->WorldToViewportPoint(p);
    c.change(*camera, *rig);

    // Made after the change and given the world placement and settings the first camera has now,
    // so it has nothing old to keep. The orthographic size is not copied, as no case changes it.
    Camera* fresh = MakeCamera("Fresh");
    fresh->transform()->SetPosition(camera->transform()->position());
    fresh->transform()->SetRotation(camera->transform()->rotation());
    fresh->SetFieldOfView(camera->fieldOfView());
    fresh->SetNearClipPlane(camera->nearClipPlane());
    fresh->SetRect(camera->rect());
    fresh->SetOrthographic(camera->orthographic());
    for (const Vector3& p : points) ExpectNear(camera->WorldToViewportPoint(p), fresh->WorldToViewportPoint(p), 1e-4f);
    Object::DestroyImmediate(fresh->gameObject());
    // After the move to another rig the camera hangs below that one, and destroying the first rig
    // would leave both behind. In the other cases the root is the rig itself and must be destroyed
    // just once.
    Transform* root = camera->transform()->root();
    if (root != rig) Object::DestroyImmediate(root->gameObject());
    Object::DestroyImmediate(rig->gameObject());
  }
}

TEST_F(CameraTest, ViewportAndScreenFollowTheCameraRect) {
  Screen::SetSize(1000, 500);
  Camera* camera = MakeCamera();
  camera->SetRect({0.5f, 0.5f, 0.5f, 0.5f});
  const Rect pixels = camera->pixelRect();
  // Half of 1000 by 500, starting in the middle; 500 / 250 also gives the aspect of 2 below.
  EXPECT_EQ(pixels, Rect(500, 250, 500, 250));
  EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
  ExpectNear(camera->ViewportToScreenPoint({0, 0, 3}), {500, 250, 3});
  ExpectNear(camera->ViewportToScreenPoint({1, 1, 3}), {1000, 500, 3});
  // (750 - 500) / 500 and (375 - 250) / 250 are both 0.5, while the depth passes through
  // unchanged.
  ExpectNear(camera->ScreenToViewportPoint({750, 375, 2}), {0.5f, 0.5f, 2});

  // A rect reaching past the screen is cut to it.
  camera->SetRect({0.75f, -0.5f, 0.5f, 1.0f});
  // Uncut, the rect would run from 750 to 1250 across and from -250 to 250 up. The part on the
  // screen is 250 pixels each way.
  EXPECT_EQ(camera->pixelRect(), Rect(750, 0, 250, 250));
  // The screen size is read when asked, not remembered.
  camera->SetRect({0, 0, 1, 1});
  Screen::SetSize(300, 600);
  EXPECT_EQ(camera->pixelRect(), Rect(0, 0, 300, 600));
  EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
}

TEST_F(CameraTest, RaysStartOnTheNearPlane) {
  Screen::SetSize(800, 800);
  Camera* camera = MakeCamera();
  camera->transform()->SetPosition({1, 2, 3});
  camera->SetNearClipPlane(0.5f);
  camera->SetFieldOfView(90);

  const Ray centre = camera->ViewportPointToRay({0.5f, 0.5f, 0});
  // The near plane is 0.5 in front of the camera's z of 3.
  ExpectNear(centre.origin, {1, 2, 3.5f});
  ExpectNear(centre.direction, {0, 0, 1});
  const Ray corner = camera->ScreenPointToRay({800, 800, 0});
  // At 90 degrees on a square screen the view reaches as far sideways and up as it is deep, so the
  // corner ray runs along (1, 1, 1).
  ExpectNear(corner.direction, Vector3(1, 1, 1).normalized());

  camera->SetOrthographic(true);
  camera->SetOrthographicSize(2);
  const Ray edge = camera->ViewportPointToRay({1, 0, 0});
  // A size of 2 at aspect 1 reaches 2 units each way: the right edge is at 1 + 2 = 3 and the
  // bottom at 2 - 2 = 0. Orthographic rays differ in origin and share their direction.
  ExpectNear(edge.origin, {3, 0, 3.5f});
  ExpectNear(edge.direction, {0, 0, 1});
}

TEST_F(CameraTest, FrustumCornersMapToTheClipCube) {
  Screen::SetSize(640, 480);
  for (bool orthographic : {false, true}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    Camera* camera = MakeCamera();
    camera->SetOrthographic(orthographic);
    camera->SetNearClipPlane(0.5f);
    camera->SetFarClipPlane(50);
    camera->transform()->SetPosition({3, -1, 2});
    camera->transform()->SetEulerAngles({10, 200, 5});
    // The view matrix stands on the right because it is applied first: world to camera, then
    // camera to clip space.
    const Matrix4x4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
    // The lower left corner at the near distance of 0.5 maps to -1 on all axes, and the upper
    // right at the far distance of 50 to 1, so clip depth runs from -1 to 1.
    ExpectNear(viewProjection.MultiplyPoint(camera->ViewportToWorldPoint({0, 0, 0.5f})), {-1, -1, -1});
    ExpectNear(viewProjection.MultiplyPoint(camera->ViewportToWorldPoint({1, 1, 50})), {1, 1, 1});
    // Going to camera space and back must return the same point, which shows that the two matrices
    // are inverses.
    ExpectNear(camera->cameraToWorldMatrix().MultiplyPoint3x4(camera->worldToCameraMatrix().MultiplyPoint3x4({4, 5, 6})),
               {4, 5, 6});
    Object::DestroyImmediate(camera->gameObject());
  }
}

TEST_F(CameraTest, MainIsTheEnabledTaggedCameraAndAllAreSortedByDepth) {
  Camera* ui = MakeCamera("UiCamera");
  ui->SetDepth(5);
  Camera* world = MakeCamera("WorldCamera");
  world->SetDepth(-1);
  world->gameObject()->SetTag("MainCamera");
  Camera* backup = MakeCamera("BackupCamera");
  backup->SetDepth(0);
  backup->gameObject()->SetTag("MainCamera");

  // Sorted by depth, -1, 0, 5, and not by the order in which the cameras were made.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{world, backup, ui}));
  // Two cameras carry the tag, and the one with the lower depth is returned.
  EXPECT_EQ(Camera::main(), world);

  world->SetEnabled(false);
  EXPECT_EQ(Camera::main(), backup);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{backup, ui}));

  backup->gameObject()->SetActive(false);
  // The remaining camera is enabled but has no tag, so there is no main camera, though the list
  // still holds it.
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{ui}));

  world->SetEnabled(true);
  EXPECT_EQ(Camera::main(), world);
  // Destroy takes effect later, at the step below, yet the camera must stop counting as main right
  // away.
  Object::Destroy(world->gameObject());
  EXPECT_EQ(Camera::main(), nullptr) << "a camera being destroyed is none";
  harness.Step();
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{ui}));
}

TEST_F(CameraTest, RegisteredFieldsAreCopiedByInstantiate) {
  // The lookup by name below needs the camera type registered, and so does the copy made by
  // Instantiate.
  RegisterPhysicsTypes();
  const ComponentType* type = ComponentTypes::Find("Camera");
  ASSERT_NE(type, nullptr);
  // These are the names content uses for a camera's settings, so renaming one would break files
  // that set it.
  for (const char* field : {"clearFlags", "backgroundColor", "orthographic", "fieldOfView", "orthographicSize",
                            "nearClipPlane", "farClipPlane", "cullingMask", "depth", "rect"}) {
    EXPECT_NE(type->fields.Find(field), nullptr) << field;
  }
  Camera* camera = MakeCamera();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(7);
  camera->SetCullingMask(LayerMask::Bit(5));
  camera->SetClearFlags(CameraClearFlags::DepthOnly);
  camera->SetRect({0, 0, 0.5f, 1});
  camera->SetDepth(3);
  const Camera* copy = Object::Instantiate(*camera->gameObject())->GetComponent<Camera>();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->orthographic());
  EXPECT_FLOAT_EQ(copy->orthographicSize(), 7);
  EXPECT_EQ(copy->cullingMask(), LayerMask::Bit(5));
  // Layer 5 is the one bit set in the copied mask, so it is drawn and layer 0 is not.
  EXPECT_TRUE(copy->DrawsLayer(5));
  EXPECT_FALSE(copy->DrawsLayer(0));
  EXPECT_EQ(copy->clearFlags(), CameraClearFlags::DepthOnly);
  EXPECT_EQ(copy->rect(), Rect(0, 0, 0.5f, 1));
  EXPECT_FLOAT_EQ(copy->depth(), 3);
}

}  // namespace
