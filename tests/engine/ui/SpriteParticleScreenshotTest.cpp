// Particles whose texture names an atlas entry draw that entry alone, in the world and on a
// canvas: an atlas of a red and a green sprite, and particles of the green one.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

#include "tests/engine/render/GlTestSupport.h"

#include <fstream>

namespace engine {
namespace {

// Grey fails both conditions in NotGreen, green below 0.9 and red above 0.1, so bare background is
// never taken for the sprite.
constexpr Color kBackground(0.5f, 0.5f, 0.5f, 1);

// Prepares a picture whose two halves are separate atlas entries and a camera looking at the
// origin from z -6. A particle that drew the whole page, or the wrong entry, would show red where
// the test expects green.
struct SpriteParticleScreenshotTest : testing::GlTest {
  void SetUp() override {
    testing::GlTest::SetUp();
    // A skip in the base set-up only returns from that function, so it has to be checked here
    // before anything is built on it.
    if (IsSkipped()) return;
    RegisterRenderTypes();
    RegisterUiTypes();
    const std::filesystem::path root = h.dataDir() / "content";
    std::filesystem::create_directories(root / "UI");
    // 64 x 32: the left half red, the right half green.
    std::vector<std::uint8_t> rgba(64 * 32 * 4, 255);
    // The index runs along the rows, so texel % 64 is the column; alpha keeps the 255 it was
    // filled with.
    for (std::size_t texel = 0; texel < 64 * 32; ++texel) {
      const bool left = texel % 64 < 32;
      rgba[texel * 4] = left ? 255 : 0;
      rgba[texel * 4 + 1] = left ? 0 : 255;
      rgba[texel * 4 + 2] = 0;
    }
    ASSERT_TRUE(ImageFile::WritePng(root / "UI/Pair.png", 64, 32, rgba.data()));
    std::ofstream(root / "UI/Pair.atlas.json") << R"({"texture": "Pair.png", "sprites": [
        {"name": "red", "rect": [0, 0, 32, 32]}, {"name": "green", "rect": [32, 0, 32, 32]}]})";
    Resources::PrependRoot(root);

    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->transform()->SetPosition({0, 0, -6});
    camera = cameraObject->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(kBackground);
  }

  /// One still particle of the green sprite, size across.
  static void Emit(GameObject* holder, float size) {
    auto* particles = holder->AddComponent<ParticleSystem>();
    // With no steady rate, the burst alone supplies the particle. Zero speed and zero radius hold
    // it at the holder's position, where the test looks for it, and the lifetime has to outlast
    // the stepped frames.
    particles->SetRateOverTime(0);
    particles->SetStartSpeed(0.0f);
    particles->SetStartSize(size);
    particles->SetStartLifetime(10.0f);
    particles->SetShapeRadius(0.0f);
    particles->SetBursts({{0.0f, 1, 1, 0.01f}});
    particles->SetTexture(Resources::Load<Texture2D>("UI/Pair:green"));
  }

  /// How many texels of a square around centre (half its side) are not the sprite's green.
  static int NotGreen(const Texture2D& picture, Vector2 centre, float half) {
    // Samples a grid of about 17 x 17 points, one every eighth of half, rather than each texel.
    // half must be above zero, or the step would be zero and the loops would not end.
    int wrong = 0;
    for (float y = -half; y <= half; y += half / 8) {
      for (float x = -half; x <= half; x += half / 8) {
        const Color c = picture.GetPixel(static_cast<int>(centre.x + x), static_cast<int>(centre.y + y));
        if (c.g < 0.9f || c.r > 0.1f) ++wrong;
      }
    }
    return wrong;
  }

  Camera* camera = nullptr;
};

TEST_F(SpriteParticleScreenshotTest, WorldAndCanvasParticlesShowOnlyTheirSprite) {
  GameObject* worldSparks = GameObject::Create("WorldSparks");
  // Below the centre of the view, while the canvas particle goes above it, so neither covers the
  // other.
  worldSparks->transform()->SetPosition({0, -2, 0});
  Emit(worldSparks, 1.5f);
  GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
  canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponent<CanvasScaler>();
  GameObject* canvasSparks = GameObject::CreateWith<RectTransform>("CanvasSparks", canvasObject->transform());
  // The cast holds because CreateWith<RectTransform> gave the object that kind of transform.
  static_cast<RectTransform*>(canvasSparks->transform())->SetAnchoredPosition({0, 500});
  Emit(canvasSparks, 100.0f);

  // The frames must run before the screenshot, so that the bursts have fired and the particles are
  // drawn.
  h.StepFrames(3);
  const std::filesystem::path shot = h.dataDir() / "sparks.png";
  ASSERT_TRUE(system->Screenshot(shot.string()));
  std::shared_ptr<Texture2D> picture = ImageFile::Load(shot);
  ASSERT_NE(picture, nullptr);

  const Vector3 world = camera->WorldToScreenPoint({0, -2, 0});
  // Half of the 1.5 particle size is 0.75, so projecting its edge as well as its centre gives the
  // half width in pixels. The 0.8 below keeps the samples clear of the blended rim.
  const float worldHalf = std::fabs(camera->WorldToScreenPoint({0.75f, -2, 0}).x - world.x);
  EXPECT_EQ(NotGreen(*picture, {world.x, world.y}, worldHalf * 0.8f), 0) << "the world particle";
  // The scaler fits 1080 units to the screen's width, so this turns the canvas offset of 500 into
  // pixels up from the centre.
  const float scale = static_cast<float>(Screen::width()) / 1080.0f;
  const Vector2 onCanvas(Screen::width() * 0.5f, Screen::height() * 0.5f + 500 * scale);
  EXPECT_EQ(NotGreen(*picture, onCanvas, 50 * 0.8f), 0) << "the canvas particle";
}

}  // namespace
}  // namespace engine
