// Meshes under a canvas drawn for real: lit 3D models in the UI's order, over the images before
// them and under the ones after them, hiding one another by depth, never cut by the world.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ImageFile.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

#include "tests/engine/render/GlTestSupport.h"

namespace engine {
namespace {

constexpr Color kBackground(0.5f, 0.5f, 0.5f, 1);
constexpr Color kBlue(0.1f, 0.3f, 0.9f, 1);
constexpr Color kGreen(0.1f, 0.8f, 0.2f, 1);
constexpr Color kRed(0.9f, 0.1f, 0.1f, 1);
constexpr Color kOrange(0.9f, 0.6f, 0.2f, 1);

bool Looks(const Color& seen, const Color& expected, float tolerance) {
  return std::fabs(seen.r - expected.r) < tolerance && std::fabs(seen.g - expected.g) < tolerance &&
         std::fabs(seen.b - expected.b) < tolerance;
}

// A lit mesh of a colour keeps its hue, whatever the light makes of its brightness.
bool Hue(const Color& seen, const Color& expected) {
  const float scale = std::max({seen.r, seen.g, seen.b}) / std::max({expected.r, expected.g, expected.b});
  return scale > 0.25f && Looks(seen, expected * scale, 0.12f);
}

struct CanvasMeshScreenshotTest : testing::GlTest {
  void SetUp() override {
    testing::GlTest::SetUp();
    if (IsSkipped()) return;
    RegisterUiTypes();
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->transform()->SetPosition({0, 0, -6});
    camera = cameraObject->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(kBackground);
    GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({30, -20, 0});
    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();
    canvas = canvasObject->transform();
  }

  void AddImage(const char* name, Vector2 position, Vector2 size, const Color& color) {
    GameObject* object = GameObject::CreateWith<RectTransform>(name, canvas);
    auto* rect = static_cast<RectTransform*>(object->transform());
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    object->AddComponent<Image>()->SetColor(color);
  }
  /// A box of the given size in canvas units, centred at position (canvas units from the centre).
  MeshRenderer* AddBox(const char* name, const Vector3& position, float size, const Color& color) {
    GameObject* point = GameObject::Create(std::string(name) + "Point", canvas);
    point->transform()->SetLocalPosition(position);
    point->transform()->SetLocalScale(Vector3(size, size, size));
    auto* box = GameObject::Create(name, point->transform())->AddComponent<MeshRenderer>();
    box->SetColor(color);
    return box;
  }

  /// Draws a few frames and reads the screenshot.
  std::shared_ptr<Texture2D> Shoot() {
    h.StepFrames(3);
    const std::filesystem::path shot = h.dataDir() / "canvas-mesh.png";
    if (!system->Screenshot(shot.string())) return nullptr;
    return ImageFile::Load(shot);
  }
  /// The pixel at a canvas point (canvas units from the centre).
  static Color At(const Texture2D& picture, Vector2 canvasPoint) {
    const float scale = static_cast<float>(Screen::width()) / 1080.0f;
    return picture.GetPixel(static_cast<int>(Screen::width() * 0.5f + canvasPoint.x * scale),
                            static_cast<int>(Screen::height() * 0.5f + canvasPoint.y * scale));
  }

  Camera* camera = nullptr;
  Transform* canvas = nullptr;
};

TEST_F(CanvasMeshScreenshotTest, AMeshShowsOverTheImageBeforeItAndUnderTheOneAfterIt) {
  auto* world = GameObject::Create("WorldBox")->AddComponent<MeshRenderer>();
  world->SetColor(kOrange);
  // A world box right in front of the camera, where the canvas mesh shows: its depth must not
  // cut the mesh, which lies far behind the canvas plane.
  const float scale = static_cast<float>(Screen::width()) / 1080.0f;
  const Vector3 meshOnScreen(Screen::width() * 0.5f, Screen::height() * 0.5f + 500 * scale, 0);
  const Ray towardsMesh = camera->ScreenPointToRay(meshOnScreen);
  GameObject* blocker = GameObject::Create("Blocker");
  blocker->transform()->SetPosition(towardsMesh.origin + towardsMesh.direction * 1.0f);
  blocker->AddComponent<MeshRenderer>()->SetShape({PrimitiveType::Box, {0.3f, 0.3f, 0.3f}});

  AddImage("Back", {0, 500}, {600, 600}, kBlue);
  AddBox("Model", {0, 500, 2000}, 300, kRed);
  AddImage("Front", {0, 600}, {120, 120}, kGreen);

  std::shared_ptr<Texture2D> picture = Shoot();
  ASSERT_NE(picture, nullptr);
  const Color model = At(*picture, {0, 420});
  EXPECT_TRUE(Hue(model, kRed)) << "the mesh over the image before it: " << model.ToHtmlRGBA();
  const Color front = At(*picture, {0, 600});
  EXPECT_TRUE(Looks(front, kGreen, 0.02f)) << "the image after the mesh over it: " << front.ToHtmlRGBA();
  const Color back = At(*picture, {240, 500});
  EXPECT_TRUE(Looks(back, kBlue, 0.02f)) << "the image before it around it: " << back.ToHtmlRGBA();
  const Color worldBox = picture->GetPixel(Screen::width() / 2, Screen::height() / 2);
  EXPECT_TRUE(Hue(worldBox, kOrange)) << "the world box drawn by the camera: " << worldBox.ToHtmlRGBA();
}

TEST_F(CanvasMeshScreenshotTest, CanvasMeshesHideOneAnotherByDepthNotByOrder) {
  AddBox("Near", {0, 0, -300}, 200, kGreen);
  AddBox("Far", {0, 0, 300}, 400, kRed);
  std::shared_ptr<Texture2D> picture = Shoot();
  ASSERT_NE(picture, nullptr);
  const Color centre = At(*picture, {0, 0});
  EXPECT_TRUE(Hue(centre, kGreen)) << "the nearer box, though drawn first: " << centre.ToHtmlRGBA();
  const Color rim = At(*picture, {160, 0});
  EXPECT_TRUE(Hue(rim, kRed)) << "the farther box around it: " << rim.ToHtmlRGBA();
  const Color outside = At(*picture, {300, 0});
  EXPECT_TRUE(Looks(outside, kBackground, 0.02f)) << outside.ToHtmlRGBA();
}

}  // namespace
}  // namespace engine
