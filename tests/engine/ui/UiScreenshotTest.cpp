// The UI drawn for real: a canvas with an image and a line each of English and Chinese text,
// rendered by the GL renderer on a private X server and checked in the screenshot.
#include "engine/core/GameObject.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Window.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

#include "tests/engine/render/GlTestSupport.h"

namespace engine {
namespace {

// White adds up to 3 over its three channels, twice the 1.5 below which Ink calls a pixel dark.
constexpr Color kBackground(1, 1, 1, 1);

// Both anchors sit at the parent's centre, so position is the offset from that centre and size is
// the full size of the rectangle. The cast is unchecked: the object must have been created with a
// RectTransform.
RectTransform* Place(GameObject* object, Vector2 position, Vector2 size) {
  auto* rect = static_cast<RectTransform*>(object->transform());
  rect->SetAnchorMin({0.5f, 0.5f});
  rect->SetAnchorMax({0.5f, 0.5f});
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return rect;
}

// The text is aligned to the middle of its box, so its ink gathers around position, which is where
// the test later looks for it.
Text* Label(Transform* canvas, const char* name, const char* text, Vector2 position) {
  GameObject* object = GameObject::CreateWith<RectTransform>(name, canvas);
  Place(object, position, {900, 120});
  auto* label = object->AddComponent<Text>();
  label->SetText(text);
  label->SetFontSize(80);
  label->SetColor(Color::black());
  label->SetAlignment(TextAnchor::MiddleCenter);
  return label;
}

// The share of pixels inside a screen rectangle that are clearly darker than the background.
float Ink(const Texture2D& picture, Rect area) {
  // The bounds are cut to whole pixels and the upper ones are left out. An area without pixels
  // gives 0 instead of dividing by zero.
  int dark = 0, total = 0;
  for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y) {
    for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x) {
      const Color c = picture.GetPixel(x, y);
      // Any dark enough colour counts, not only black: the blue block adds up to 0.1 + 0.3 + 0.9 =
      // 1.3 and would pass as ink, so the areas measured for text must keep clear of it.
      dark += (c.r + c.g + c.b) < 1.5f ? 1 : 0;
      ++total;
    }
  }
  return total > 0 ? static_cast<float>(dark) / total : 0;
}

struct UiScreenshotTest : testing::GlTest {
  void SetUp() override {
    testing::GlTest::SetUp();
    RegisterRenderTypes();
    RegisterUiTypes();
  }
};

TEST_F(UiScreenshotTest, ImageAndEnglishAndChineseTextShowWhereTheyAre) {
  GameObject* cameraObject = GameObject::Create("Camera");
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->SetClearFlags(CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(kBackground);

  GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
  canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponent<CanvasScaler>();
  GameObject* block = GameObject::CreateWith<RectTransform>("Block", canvasObject->transform());
  Place(block, {0, 500}, {300, 300});
  block->AddComponent<Image>()->SetColor(Color(0.1f, 0.3f, 0.9f));
  Label(canvasObject->transform(), "English", "Open the vault", {0, 0});
  Label(canvasObject->transform(), "Chinese", "打开宝库", {0, -300});

  h.StepFrames(3);
  const std::filesystem::path shot = h.dataDir() / "ui.png";
  ASSERT_TRUE(system->Screenshot(shot.string()));
  std::shared_ptr<Texture2D> picture = ImageFile::Load(shot);
  ASSERT_NE(picture, nullptr);

  // Canvas units to screen pixels: the canvas scales 1080 x 1920 to the window.
  const float scale = static_cast<float>(Screen::width()) / 1080.0f;
  const Vector2 centre(Screen::width() / 2.0f, Screen::height() / 2.0f);
  // Turns a centre and size in canvas units into pixels. In a window 540 wide the scale is 0.5, so
  // an 800 x 100 area at {0, 0} becomes 400 x 50 pixels around the middle of the screen.
  auto area = [&](Vector2 at, Vector2 size) {
    return Rect(centre.x + (at.x - size.x / 2) * scale, centre.y + (at.y - size.y / 2) * scale, size.x * scale,
                size.y * scale);
  };

  // The middle of the block, 500 units above the centre. The limits below leave room around its
  // red of 0.1 and blue of 0.9 for small rounding differences.
  const Color image = picture->GetPixel(static_cast<int>(centre.x), static_cast<int>(centre.y + 500 * scale));
  EXPECT_LT(image.r, 0.2f) << image.ToHtmlRGBA();
  EXPECT_GT(image.b, 0.8f) << image.ToHtmlRGBA();
  EXPECT_GT(Ink(*picture, area({0, 0}, {800, 100})), 0.05f) << "English text leaves ink";
  EXPECT_GT(Ink(*picture, area({0, -300}, {400, 100})), 0.05f) << "Chinese text leaves ink";
  // This strip spans -700 to -600, well below the Chinese label's box, which ends at -360, so a
  // dark pixel here would be a stray one.
  EXPECT_LT(Ink(*picture, area({0, -650}, {800, 100})), 0.001f) << "no ink where nothing is";
}

}  // namespace
}  // namespace engine
