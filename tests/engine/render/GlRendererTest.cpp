/*
 * Renders small scenes through the real GL renderer on a private X server and judges them by the
 * pixels of a saved screenshot. A picture test builds scene objects, steps the harness so that
 * they are drawn, saves a PNG, loads it back, and finds a scene object's pixel by projecting its
 * world position with the scene's camera. One further test saves no picture: it pushes SDL events
 * into the queue and checks what has reached the window's listeners and the application after a
 * step.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/LineRenderer.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Screen.h"
#include "engine/testing/Harness.h"
#include "tests/engine/render/XvfbDisplay.h"

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "tests/engine/render/GlTestSupport.h"

#include <algorithm>

namespace engine {
namespace {

// Chosen unlike the cube, line, UI and spark colours, so a pixel where nothing was drawn cannot
// pass for one of them.
constexpr Color kBackground(0.1f, 0.2f, 0.6f, 1.0f);

struct GlScene {
  Camera* camera = nullptr;
  MeshRenderer* cube = nullptr;
  LineRenderer* line = nullptr;
  ParticleSystem* burst = nullptr;
};

// Places the objects so that none covers another's sample point. The cube's corners lie 0.8 *
// sqrt(3) = 1.39 from the origin at most, while the line runs at y = -2.6 and the sparks sit at y
// = 2.4.
GlScene BuildScene() {
  GlScene scene;
  GameObject* cameraObject = GameObject::Create("Camera");
  cameraObject->transform()->SetPosition({0, 0, -6});
  scene.camera = cameraObject->AddComponent<Camera>();
  scene.camera->SetClearFlags(CameraClearFlags::SolidColor);
  scene.camera->SetBackgroundColor(kBackground);

  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({40, -30, 0});
  sun->AddComponent<Light>();

  GameObject* cube = GameObject::Create("Cube");
  cube->transform()->SetEulerAngles({20, 35, 0});
  scene.cube = cube->AddComponent<MeshRenderer>();
  scene.cube->SetShape({PrimitiveType::Box, {1.6f, 1.6f, 1.6f}});
  // White light scales the three channels alike, so red > green > blue holds at whatever
  // brightness the visible face has.
  scene.cube->SetColor(Color(0.75f, 0.5f, 0.25f));

  scene.line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  scene.line->SetPositions({{-2, -2.6f, 0}, {2, -2.6f, 0}});
  scene.line->SetWidth(0.3f, 0.3f);
  scene.line->SetColors(Color::green(), Color::green());

  GameObject* sparks = GameObject::Create("Sparks");
  sparks->transform()->SetPosition({-1.2f, 2.4f, 0});
  scene.burst = sparks->AddComponent<ParticleSystem>();
  // No steady emission, no speed and no radius: the burst's 20 particles stay on one point, which
  // the test can then project. The long lifetime keeps them alive over the few frames stepped.
  scene.burst->SetRateOverTime(0);
  scene.burst->SetStartSpeed(0.0f);
  scene.burst->SetStartSize(0.6f);
  scene.burst->SetStartLifetime(10.0f);
  scene.burst->SetStartColor(Color(1, 1, 0));
  scene.burst->SetShapeRadius(0.0f);
  scene.burst->SetBursts({{0.0f, 20, 1, 0.01f}});
  return scene;
}

using GlFixture = testing::GlTest;

// Reads the pixel under a projected point. The casts drop the fraction and z is ignored, so the
// point has to lie inside the picture.
Color At(const Texture2D& picture, const Vector3& screen) {
  return picture.GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

TEST_F(GlFixture, ScreenshotShowsTheCubeLineParticlesAndUi) {
  EXPECT_EQ(Screen::width(), window->drawableWidth());
  EXPECT_EQ(Screen::height(), window->drawableHeight());
  const GlScene scene = BuildScene();
  auto uiTexture = std::make_shared<Texture2D>(2, 2);
  uiTexture->Fill(Color::white());
  uiTexture->Apply();
  // The callback holds uiTexture by reference and runs during each step, so the source is removed
  // again before the test body ends.
  const int token = RenderSystem::AddUiSource([&](UiDrawList& list) {
    const Vector2 corners[4] = {{20, 20}, {20, 120}, {120, 120}, {120, 20}};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    list.AddQuad(uiTexture.get(), corners, uvs, Color(1, 0, 0, 1));
  });
  h.StepFrames(3);
  const std::filesystem::path shot = h.dataDir() / "shot.png";
  ASSERT_TRUE(system->Screenshot(shot.string()));
  RenderSystem::RemoveUiSource(token);

  std::shared_ptr<Texture2D> picture = ImageFile::Load(shot);
  ASSERT_NE(picture, nullptr);
  // Screen points are used as pixel positions below, which only works when the picture has the
  // screen's size.
  ASSERT_EQ(picture->width(), Screen::width());
  ASSERT_EQ(picture->height(), Screen::height());

  const Color cube = At(*picture, scene.camera->WorldToScreenPoint({0, 0, 0}));
  EXPECT_GT(cube.r, cube.g) << cube.ToHtmlRGBA();
  EXPECT_GT(cube.g, cube.b) << cube.ToHtmlRGBA();
  // Unlit, the gap would be 0.75 - 0.25 = 0.5; asking for 0.25 leaves room for shading.
  EXPECT_GT(cube.r - cube.b, 0.25f) << cube.ToHtmlRGBA();

  // The middle of the UI square, (20 + 120) / 2 = 70 on both axes. White texels times a red tint
  // give pure red.
  const Color ui = picture->GetPixel(70, 70);
  EXPECT_GT(ui.r, 0.95f);
  EXPECT_LT(ui.g, 0.05f);
  EXPECT_LT(ui.b, 0.05f);

  const Color line = At(*picture, scene.camera->WorldToScreenPoint({0, -2.6f, 0}));
  EXPECT_GT(line.g, 0.9f) << line.ToHtmlRGBA();
  EXPECT_LT(line.r, 0.1f) << line.ToHtmlRGBA();

  const Color sparks = At(*picture, scene.camera->WorldToScreenPoint({-1.2f, 2.4f, 0}));
  EXPECT_GT(sparks.r, 0.8f) << sparks.ToHtmlRGBA();
  EXPECT_GT(sparks.g, 0.8f) << sparks.ToHtmlRGBA();
  // The background's blue is 0.6, so a missing burst fails here as well as on red and green.
  EXPECT_LT(sparks.b, 0.4f) << sparks.ToHtmlRGBA();

  for (const Vector2& corner : {Vector2(5, Screen::height() - 5.0f), Vector2(Screen::width() - 5.0f, 300.0f)}) {
    const Color background = picture->GetPixel(static_cast<int>(corner.x), static_cast<int>(corner.y));
    // A tolerance of 0.02 is about five steps of an 8-bit channel, enough for rounding in the PNG.
    EXPECT_TRUE(std::fabs(background.r - kBackground.r) < 0.02f && std::fabs(background.g - kBackground.g) < 0.02f &&
                std::fabs(background.b - kBackground.b) < 0.02f)
        << background.ToHtmlRGBA();
  }
}

TEST_F(GlFixture, WindowEventsReachTheApplicationAndListeners) {
  int heard = 0;
  window->AddEventListener([&](const SDL_Event& event) {
    // Other events, such as those the X server sends by itself, also arrive here and must not be
    // counted.
    if (event.type == SDL_USEREVENT) ++heard;
  });
  std::vector<bool> focusChanges;
  h.app().focusChanged.Subscribe([&](bool focus) { focusChanges.push_back(focus); });
  SDL_Event user{};
  user.type = SDL_USEREVENT;
  SDL_PushEvent(&user);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // A window event names its window by id; the window of the current GL context is the one the
  // fixture opened.
  focus.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  SDL_PushEvent(&focus);
  h.Step();
  EXPECT_EQ(heard, 1);
  // The X server may hand the new window the focus too; the loss must have been heard.
  EXPECT_NE(std::find(focusChanges.begin(), focusChanges.end(), false), focusChanges.end());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  h.Step();
  EXPECT_TRUE(h.app().quitRequested());
}

// A red and a green texel along a line that repeats its texture twice: red, green, red, green,
// while the texture itself keeps clamping for whatever else draws it.
TEST_F(GlFixture, ALinesTextureRepeatsAlongItWithoutChangingTheTexture) {
  GameObject* cameraObject = GameObject::Create("Camera");
  cameraObject->transform()->SetPosition({0, 0, -6});
  Camera* camera = cameraObject->AddComponent<Camera>();
  camera->SetClearFlags(CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(kBackground);
  auto texture = std::make_shared<Texture2D>(2, 1);
  texture->SetPixel(0, 0, Color(1, 0, 0, 1));
  texture->SetPixel(1, 0, Color(0, 1, 0, 1));
  texture->Apply();
  // Point filtering keeps the two texels from blending, so each stretch has one flat colour.
  texture->filterMode = FilterMode::Point;
  auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  line->SetPositions({{-2, 0, 0}, {2, 0, 0}});
  line->SetWidth(0.5f, 0.5f);
  line->SetTexture(texture);
  line->SetTextureScale({2, 1});
  h.StepFrames(2);
  const std::filesystem::path shot = h.dataDir() / "line.png";
  ASSERT_TRUE(system->Screenshot(shot.string()));
  std::shared_ptr<Texture2D> picture = ImageFile::Load(shot);
  ASSERT_NE(picture, nullptr);
  // The middles of the four one-unit stretches. With two repeats over four units, x = -0.5 maps to
  // (1.5 / 4) * 2 = 0.75, the green texel, and x = 0.5 maps to 1.25, which wraps to 0.25, the red
  // one. Clamping would leave the last two both green.
  const float quarters[] = {-1.5f, -0.5f, 0.5f, 1.5f};
  for (int i = 0; i < 4; ++i) {
    const Color c = At(*picture, camera->WorldToScreenPoint({quarters[i], 0, 0}));
    const bool red = i % 2 == 0;
    EXPECT_GT(red ? c.r : c.g, 0.8f) << "quarter " << i << ": " << c.ToHtmlRGBA();
    EXPECT_LT(red ? c.g : c.r, 0.2f) << "quarter " << i << ": " << c.ToHtmlRGBA();
  }
  EXPECT_EQ(texture->wrapMode, WrapMode::Clamp);
}

}  // namespace
}  // namespace engine
