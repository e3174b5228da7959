/*
 * Builds small interface trees on the fixture's canvas, turns them into a draw list and checks the
 * vertices, colours and commands that come out. The tests place objects with MakeRect and
 * MakeImage, then call Draw() and compare the list with positions worked out by hand; the render
 * system test steps the harness instead and reads the list from the finished frame. Positions are
 * screen pixels with y growing upwards, so an image placed at {0, 0} is centred on (540, 960). The
 * table tests reuse one canvas for their cases, so each case destroys its objects before the next
 * one draws.
 */
#include "UiTestSupport.h"

#include "engine/anim/AnimationBindings.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Sprite.h"

namespace engine::ui_test {
namespace {

class DrawListTest : public UiTest {};

// The expected alpha is the image's own 0.8 times the groups that apply to it: 0.8 * 0.5 * 0.5 =
// 0.2 with both, but 0.8 * 0.5 = 0.4 once the inner group ignores the outer one.
struct AlphaCase {
  const char* name;
  float outer, inner;
  bool innerIgnoresParents;
  float expectedAlpha;  // for an image of alpha 0.8
};

TEST_F(DrawListTest, CanvasGroupAlphasMultiplyIntoTheVertexColours) {
  const std::vector<AlphaCase> cases = {
      {"no fading", 1.0f, 1.0f, false, 0.8f},
      {"outer half", 0.5f, 1.0f, false, 0.4f},
      {"both halves", 0.5f, 0.5f, false, 0.2f},
      {"inner ignores the outer", 0.5f, 0.5f, true, 0.4f},
  };
  for (const AlphaCase& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* outer = MakeRect("Outer", {0, 0}, {400, 400});
    outer->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(c.outer);
    RectTransform* inner = MakeRect("Inner", {0, 0}, {400, 400}, outer);
    auto* group = inner->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(c.inner);
    group->SetIgnoreParentGroups(c.innerIgnoresParents);
    MakeImage("Image", {0, 0}, {100, 100}, inner)->SetColor(Color(1, 0.5f, 0.25f, 0.8f));
    const UiDrawList& list = Draw();
    // A plain image is one quad, so a count of four also shows that no earlier case left anything
    // behind.
    ASSERT_EQ(list.vertices.size(), 4u);
    for (const UiVertex& v : list.vertices) {
      EXPECT_FLOAT_EQ(v.color.a, c.expectedAlpha);
      // Fading touches alpha alone: green stays at 0.5 in each case, so the colours are not
      // premultiplied.
      EXPECT_FLOAT_EQ(v.color.g, 0.5f);
    }
    Object::DestroyImmediate(outer->gameObject());
  }
}

struct FillCase {
  const char* name;
  Image::FillMethod method;
  int origin;
  float amount;
  bool clockwise;
  float expectedShare;
  // A zero here means the axis is not checked, not that the centre must lie on it.
  Vector2 expectedCentroidSide;  // sign of the covered part's centre relative to the rect's centre
};

TEST_F(DrawListTest, FilledImagesCoverTheirShareOfTheRect) {
  using M = Image::FillMethod;
  // The three-eighths case shows how a radial fill maps onto a rect that is not square. One and a
  // half quadrants of 5000 give 7500 of 20000, which is 0.375, so the edge of the fill runs along
  // the diagonal to the corner. A ray at a true 45 degrees would cover 8750, a share of 0.4375.
  const std::vector<FillCase> cases = {
      {"horizontal half from the left", M::Horizontal, 0, 0.5f, true, 0.5f, {-1, 0}},
      {"horizontal half from the right", M::Horizontal, 1, 0.5f, true, 0.5f, {1, 0}},
      {"vertical quarter from the bottom", M::Vertical, 0, 0.25f, true, 0.25f, {0, -1}},
      {"radial 360 quarter clockwise from the bottom", M::Radial360, 0, 0.25f, true, 0.25f, {-1, -1}},
      {"radial 360 quarter counterclockwise from the bottom", M::Radial360, 0, 0.25f, false, 0.25f, {1, -1}},
      {"radial 360 full", M::Radial360, 0, 1.0f, true, 1.0f, {0, 0}},
      {"radial 360 three eighths from the top", M::Radial360, 2, 0.375f, true, 0.375f, {1, 1}},
      {"radial 180 half about the bottom", M::Radial180, 0, 0.5f, true, 0.5f, {-1, 0}},
      {"radial 90 half from the lower left", M::Radial90, 0, 0.5f, true, 0.5f, {0, 0}},
      {"empty", M::Radial360, 0, 0.0f, true, 0.0f, {0, 0}},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    Image* image = MakeImage("Fill", {0, 0}, {200, 100});
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    image->SetFillClockwise(c.clockwise);
    const UiDrawList& list = Draw();
    // Summing triangle areas checks the share without fixing how many triangles a fill method
    // uses.
    EXPECT_NEAR(TriangleArea(list) / (200.0f * 100.0f), c.expectedShare, 1e-4f);
    // An empty fill may have no vertices to average, and a full one has no side to lean to.
    if (c.expectedShare > 0 && c.expectedShare < 1) {
      Vector2 sum;
      for (const UiVertex& v : list.vertices) sum += v.position;
      // This is the plain mean of the vertices, not the centre of the area, so it is good for
      // telling a side but not a distance.
      const Vector2 centroid = sum / static_cast<float>(list.vertices.size()) - Centre();
      // Offsets under one pixel count as centred, which keeps rounding from deciding a side.
      auto side = [](float v) { return std::fabs(v) < 1.0f ? 0.0f : (v > 0 ? 1.0f : -1.0f); };
      if (c.expectedCentroidSide.x != 0) {
        EXPECT_EQ(side(centroid.x), c.expectedCentroidSide.x);
      }
      if (c.expectedCentroidSide.y != 0) {
        EXPECT_EQ(side(centroid.y), c.expectedCentroidSide.y);
      }
    }
    Object::DestroyImmediate(image->gameObject());
  }
}

TEST_F(DrawListTest, HorizontalHalfFillKeepsTheLeftHalfOfTheTexture) {
  auto texture = std::make_shared<Texture2D>(64, 64);
  Image* image = MakeImage("Bar", {0, 0}, {200, 100});
  image->SetSprite(std::make_shared<Sprite>(texture, "bar", Rect(0, 0, 64, 64)));
  image->SetType(Image::Type::Filled);
  image->SetFillMethod(Image::FillMethod::Horizontal);
  image->SetFillAmount(0.5f);
  const UiDrawList& list = Draw();
  // The image spans x 440 to 640, so its left half is 440 to 540 at full height.
  EXPECT_EQ(VertexBounds(list), Rect(440, 910, 100, 100));
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, texture.get());
  float maxU = 0;
  for (const UiVertex& v : list.vertices) maxU = std::max(maxU, v.uv.x);
  // The texture is cropped along with the rect; were it squeezed into the half, u would still
  // reach 1.
  EXPECT_FLOAT_EQ(maxU, 0.5f);
}

TEST_F(DrawListTest, SlicedImagesKeepTheirBordersUnstretched) {
  auto texture = std::make_shared<Texture2D>(30, 30);
  Image* image = MakeImage("Panel", {0, 0}, {300, 100});
  image->SetSprite(std::make_shared<Sprite>(texture, "panel", Rect(0, 0, 30, 30), Vector4(10, 10, 10, 10)));
  image->SetType(Image::Type::Sliced);
  const UiDrawList& list = Draw();
  // The borders cut the panel into a grid of 3 x 3 quads, and the quads do not share vertices.
  ASSERT_EQ(list.vertices.size(), 9u * 4u);
  // The first quad is the lower-left corner: 10 x 10 units showing the sprite's corner texels.
  EXPECT_EQ(list.vertices[0].position, Vector2(390, 910));
  EXPECT_EQ(list.vertices[2].position, Vector2(400, 920));
  EXPECT_FLOAT_EQ(list.vertices[2].uv.x, 10.0f / 30.0f);
  // The nine quads together must fill the panel with neither gaps nor overlaps.
  EXPECT_FLOAT_EQ(TriangleArea(list), 300.0f * 100.0f);
}

TEST_F(DrawListTest, ScreenPositionsFollowTheCanvasScale) {
  Screen::SetSize(540, 960);
  h.Step();
  MakeImage("Box", {100, 0}, {200, 100});
  // At half the screen size the canvas scale is 0.5: the offset of 100 becomes 50 and the 200 x
  // 100 box becomes 100 x 50. Its centre is (320, 480), so its lower-left corner is (270, 455).
  EXPECT_EQ(VertexBounds(Draw()), Rect(270 + 50 - 50, 480 - 25, 100, 50));
}

TEST_F(DrawListTest, MasksClipTheirChildrenAndDrawOrderIsHierarchyOrder) {
  RectTransform* masked = MakeRect("Masked", {0, 0}, {100, 100});
  masked->gameObject()->AddComponent<Image>()->SetColor(Color::red());
  masked->gameObject()->AddComponent<Mask>();
  MakeImage("Child", {0, 0}, {400, 400}, masked)->SetColor(Color::blue());
  MakeImage("Later", {0, 0}, {10, 10})->SetColor(Color::green());
  const UiDrawList& list = Draw();
  // The clip differs between neighbours, so the three images cannot share a command. An empty rect
  // stands for no clipping, and the mask's own graphic is not clipped by itself.
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_EQ(list.commands[0].clip, Rect());
  EXPECT_EQ(list.commands[1].clip, Rect(490, 910, 100, 100));
  EXPECT_EQ(list.commands[2].clip, Rect());
  EXPECT_EQ(list.vertices[0].color, Color::red());
  // Each image takes four vertices, so the second starts at index 4 and the third at index 8.
  EXPECT_EQ(list.vertices[4].color, Color::blue());
  EXPECT_EQ(list.vertices[8].color, Color::green());

  masked->GetComponent<Mask>()->SetShowMaskGraphic(false);
  // Hiding the mask's graphic drops its quad from the list, which makes the child's the first.
  EXPECT_EQ(Draw().vertices.front().color, Color::blue());
}

TEST_F(DrawListTest, TheRenderSystemDrawsTheFramesUiOverTheScene) {
  NullRenderer renderer;
  // Declared after the renderer it is given, so it is destroyed before it.
  RenderSystem renders(renderer);
  Image* image = MakeImage("Box", {0, 0}, {100, 100});
  h.Step();
  EXPECT_EQ(renders.frame().ui.vertices.size(), 4u);
  EXPECT_EQ(renderer.lastFrame().uiTriangles, 2);
  // The list is rebuilt every frame, so a change shows in the next one.
  image->SetColor(Color::red());
  h.Step();
  EXPECT_EQ(renders.frame().ui.vertices.front().color, Color::red());
  renderer.ReleaseFrame();
}

TEST_F(DrawListTest, ClipsAnimateImageColourAndGroupAlpha) {
  Image* image = MakeImage("Box", {0, 0}, {100, 100});
  auto* group = image->gameObject()->AddComponent<CanvasGroup>();
  const ResolvedBinding colorAlpha = AnimationBindings::Resolve("Image", "color.a");
  const ResolvedBinding groupAlpha = AnimationBindings::Resolve("CanvasGroup", "alpha");
  ASSERT_NE(colorAlpha.binding, nullptr);
  ASSERT_NE(groupAlpha.binding, nullptr);
  EXPECT_EQ(colorAlpha.channel, 3);
  float values[4] = {};
  // A write takes the whole colour, so the current channels are read first and only the alpha at
  // index 3 is replaced.
  colorAlpha.binding->read(*image->gameObject(), values);
  values[3] = 0.5f;
  colorAlpha.binding->write(*image->gameObject(), values);
  const float half = 0.5f;
  groupAlpha.binding->write(*image->gameObject(), &half);
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
  // The group sits on the image's own object and still fades it: 0.5 from the colour times 0.5
  // from the group.
  EXPECT_FLOAT_EQ(Draw().vertices.front().color.a, 0.25f);
  EXPECT_NE(AnimationBindings::Resolve("Text", "color").binding, nullptr);
}

}  // namespace
}  // namespace engine::ui_test
