/*
 * Checks how anchors, pivot, offsets and the canvas scale turn into rects, local positions and
 * screen positions. The first tests set values on a child of a 400 x 200 parent and read the
 * result back at once, or after a step where a parent's resize or a direct move has to settle. The
 * scaler tests vary screen, reference and blend, and the last test changes rects while a RectMemo
 * is alive. Expected values are worked out from the parent's edges, with y pointing up.
 */
#include "UiTestSupport.h"

#include <functional>

namespace engine::ui_test {
namespace {

struct AnchorCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expectedRect;        // in the element's own space
  Vector2 expectedLocal;    // its position in the 400 x 200 parent, whose pivot is its centre
};

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectAgainstItsParent) {
  // The size is the anchors' span of the parent plus sizeDelta: "stretched with margins" gives 400
  // - 20 = 380 by 200 - 10 = 190. The pivot then sets the rect's origin, and the local position is
  // the anchor point plus anchoredPosition: "lower left corner" gives -200 + 5 = -195 and -100 + 5
  // = -95. For "top bar" the width comes from the anchors alone and the height from sizeDelta
  // alone.
  const std::vector<AnchorCase> cases = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-50, -25, 100, 50}, {10, 20}},
      {"lower left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {100, 50}, {0, 0, 100, 50}, {-195, -95}},
      {"upper right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {-50, -50, 50, 50}, {190, 90}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-190, -95, 380, 190}, {0, 0}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {-200, -30, 400, 30}, {0, 100}},
      {"right half", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 200, 200}, {0, -100}},
  };
  RectTransform* parent = MakeRect("Parent", {0, 0}, {400, 200});
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The element starts with no size or offset, so what the case sets decides the result. Earlier
    // cases' elements stay under the same parent, which does not matter because siblings have no
    // part in the placing.
    RectTransform* rt = MakeRect(c.name, {0, 0}, {0, 0}, parent);
    rt->SetAnchorMin(c.anchorMin);
    rt->SetAnchorMax(c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition(c.anchoredPosition);
    rt->SetSizeDelta(c.sizeDelta);
    EXPECT_EQ(rt->rect(), c.expectedRect);
    EXPECT_EQ(Vector2(rt->localPosition().x, rt->localPosition().y), c.expectedLocal);
  }
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsAgreeWithTheRect) {
  RectTransform* parent = MakeRect("Parent", {0, 0}, {400, 200});
  RectTransform* rt = MakeRect("Child", {0, 0}, {0, 0}, parent);
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  // Offsets are the distances of the rect's corners from their anchors, so an inset at the right
  // or top is negative: the width is 400 - 10 - 30 = 360 and the height 200 - 20 - 40 = 140.
  rt->SetOffsetMin({10, 20});
  rt->SetOffsetMax({-30, -40});
  EXPECT_EQ(rt->rect().size(), Vector2(360, 140));
  EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
  EXPECT_EQ(rt->offsetMax(), Vector2(-30, -40));

  // Each call fixes one axis, so both are needed to replace the stretched rect. From the top, 100
  // - 15 = 85 and 85 - 50 = 35; from the left, -200 + 5 = -195 and -195 + 70 = -125.
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 50);
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 70);
  // Parent's top-left is (-200, 100); the child spans x -195..-125 and y 85..35.
  const Vector3 p = rt->localPosition();
  // rect() is relative to the pivot, so adding the local position makes the checks independent of
  // where the pivot is.
  const Rect r = rt->rect();
  EXPECT_FLOAT_EQ(p.x + r.xMin(), -195);
  EXPECT_FLOAT_EQ(p.x + r.xMax(), -125);
  EXPECT_FLOAT_EQ(p.y + r.yMax(), 85);
  EXPECT_FLOAT_EQ(p.y + r.yMin(), 35);

  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 120);
  EXPECT_FLOAT_EQ(rt->rect().width, 120);
}

TEST_F(RectTransformTest, WorldCornersAreScreenPixelsAndFollowAParentResize) {
  RectTransform* parent = MakeRect("Parent", {0, 0}, {400, 200});
  RectTransform* corner = MakeRect("Corner", {0, 0}, {40, 20}, parent);
  corner->SetAnchorMin({1, 1});
  corner->SetAnchorMax({1, 1});
  corner->SetPivot({1, 1});
  Vector3 corners[4];
  corner->GetWorldCorners(corners);
  // Index 2 is the top-right corner. The parent is centred on the canvas at (540, 960), so its own
  // corner is half its size further on, and a pivot of (1, 1) puts the child's corner exactly
  // there.
  EXPECT_EQ(Vector2(corners[2].x, corners[2].y), Vector2(540 + 200, 960 + 100));

  parent->SetSizeDelta({600, 400});
  h.Step();
  corner->GetWorldCorners(corners);
  EXPECT_EQ(Vector2(corners[2].x, corners[2].y), Vector2(540 + 300, 960 + 200));
}

TEST_F(RectTransformTest, MovingTheTransformDirectlyBecomesTheAnchoredPosition) {
  RectTransform* rt = MakeRect("Moved", {0, 0}, {10, 10});
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetAnchoredPosition({100, 100});
  rt->SetLocalPosition(Vector3(-400, -800, 0));  // canvas centre is (540, 960): lower-left + (140, 160)
  EXPECT_EQ(rt->anchoredPosition(), Vector2(140, 160));
  // The step must keep the moved position: if layout still held the earlier anchored (100, 100),
  // it would put the element back there.
  h.Step();
  EXPECT_EQ(rt->anchoredPosition(), Vector2(140, 160));
  EXPECT_FLOAT_EQ(rt->position().x, 140);
  EXPECT_FLOAT_EQ(rt->position().y, 160);
}

struct ScalerCase {
  int width, height;
  float match;
  float expectedScale;
  Vector2 expectedCanvasSize;
};

// The blend is geometric, not a plain average. For 2160 x 1920 the width ratio is 2 and the height
// ratio 1, so a match of 0.5 gives sqrt(2), where an average would give 1.5. The canvas size is
// the screen divided by the scale: 1080 x 2400 matched on height has scale 2400 / 1920 = 1.25 and
// a width of 1080 / 1.25 = 864.
TEST_F(RectTransformTest, CanvasScalerFitsTheReferenceResolutionToTheScreen) {
  const std::vector<ScalerCase> cases = {
      {1080, 1920, 0.0f, 1.0f, {1080, 1920}},
      {540, 960, 0.0f, 0.5f, {1080, 1920}},
      {540, 960, 1.0f, 0.5f, {1080, 1920}},
      {1080, 2400, 0.0f, 1.0f, {1080, 2400}},
      {1080, 2400, 1.0f, 1.25f, {864, 1920}},
      {2160, 1920, 0.5f, std::sqrt(2.0f), {2160 / std::sqrt(2.0f), 1920 / std::sqrt(2.0f)}},
  };
  // One element serves all the cases, so each step also has to carry a new scale and canvas size
  // to something already laid out.
  RectTransform* topRight = MakeRect("TopRight", {0, 0}, {100, 100});
  topRight->SetAnchorMin({1, 1});
  topRight->SetAnchorMax({1, 1});
  topRight->SetPivot({1, 1});
  for (const ScalerCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match));
    Screen::SetSize(c.width, c.height);
    scaler->SetMatchWidthOrHeight(c.match);
    h.Step();
    EXPECT_NEAR(canvas->scaleFactor(), c.expectedScale, 1e-4f);
    EXPECT_NEAR(canvas->rectTransform()->rect().width, c.expectedCanvasSize.x, 1e-2f);
    EXPECT_NEAR(canvas->rectTransform()->rect().height, c.expectedCanvasSize.y, 1e-2f);
    // An element pinned to the top-right corner ends at the screen's corner, 100 units wide.
    Vector3 corners[4];
    topRight->GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].x, static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(corners[2].y, static_cast<float>(c.height), 1e-2f);
    // Corners 0 and 2 are opposite, so their difference in x is the width in pixels, 100 units
    // times the scale.
    EXPECT_NEAR(corners[2].x - corners[0].x, 100 * c.expectedScale, 1e-2f);
  }
}

// A scaler keeps its last blended scale; each input changed alone gives what a new scaler gives.
TEST_F(RectTransformTest, CanvasScalerFollowsEachInputOfItsBlend) {
  struct Case {
    const char* name;
    float width, height, match;
    Vector2 reference;
  };
  // The order matters: each row differs from the one before in a single input, so a kept scale
  // that ignored that input would show up there. The first row blends 1000 / 1080 and 1500 / 1920
  // with a match of 0.3, about 0.88.
  const std::vector<Case> cases = {
      {"the starting point", 1000, 1500, 0.3f, {1080, 1920}},
      {"the screen's width", 800, 1500, 0.3f, {1080, 1920}},
      {"the screen's height", 800, 2000, 0.3f, {1080, 1920}},
      {"the blend", 800, 2000, 0.7f, {1080, 1920}},
      {"the reference's width", 800, 2000, 0.7f, {720, 1920}},
      {"the reference's height", 800, 2000, 0.7f, {720, 1280}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scaler->SetMatchWidthOrHeight(c.match);
    scaler->SetReferenceResolution(c.reference);
    GameObject* fresh = GameObject::Create("Fresh");
    auto* reference = fresh->AddComponent<CanvasScaler>();
    reference->SetMatchWidthOrHeight(c.match);
    reference->SetReferenceResolution(c.reference);
    // Exact equality is meant: both scalers get the same inputs, and the new one has no earlier
    // blend to reuse.
    EXPECT_EQ(scaler->ScaleFactorFor(c.width, c.height), reference->ScaleFactorFor(c.width, c.height));
    Object::DestroyImmediate(fresh);
  }
}

// The UI walks keep each element's rect while they run; a change of any rect while they are kept
// (a parent's size, an element's anchors or pivot, a new parent) shows in the rects below it.
TEST_F(RectTransformTest, KeptRectsFollowEveryChangeOfARect) {
  struct Case {
    const char* name;
    std::function<void(RectTransform& parent, RectTransform& child, RectTransform& leaf)> change;
    Rect expectedLeaf;
  };
  // The leaf fills the child, which is the parent less (20, 10). Halving the parent gives 200 - 20
  // = 180 by 100 - 10 = 90; moving the child's left anchor to the middle gives 400 / 2 - 20 = 180
  // wide at the old height. A new pivot shifts the leaf's origin but not its size.
  const Case cases[] = {
      {"nothing changed", [](RectTransform&, RectTransform&, RectTransform&) {}, {-190, -95, 380, 190}},
      {"the parent resized", [](RectTransform& parent, RectTransform&, RectTransform&) { parent.SetSizeDelta({200, 100}); },
       {-90, -45, 180, 90}},
      {"the child's anchors moved",
       [](RectTransform&, RectTransform& child, RectTransform&) { child.SetAnchorMin({0.5f, 0}); }, {-90, -95, 180, 190}},
      {"the leaf's pivot moved", [](RectTransform&, RectTransform&, RectTransform& leaf) { leaf.SetPivot({0, 0}); },
       {0, 0, 380, 190}},
      {"the leaf moved to a small parent",
       [this](RectTransform&, RectTransform&, RectTransform& leaf) {
         // Passing false keeps the leaf's stretched anchors and zero size delta, so it takes the
         // new parent's 100 x 50.
         leaf.SetParent(MakeRect("Small", {0, 0}, {100, 50}), false);
       },
       {-50, -25, 100, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* parent = MakeRect("Parent", {0, 0}, {400, 200});
    RectTransform* child = MakeRect("Child", {0, 0}, {-20, -10}, parent);
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 1});
    RectTransform* leaf = MakeRect("Leaf", {0, 0}, {0, 0}, child);
    leaf->SetAnchorMin({0, 0});
    leaf->SetAnchorMax({1, 1});
    // Must be alive before the first read, so that the rects read next are kept and the change has
    // something to outdate. It lasts to the end of this pass of the loop.
    const RectTransform::RectMemo kept;
    // Besides checking the start, this read fills the kept rects; without it the read after the
    // change would have nothing old to return.
    EXPECT_EQ(leaf->rect(), Rect(-190, -95, 380, 190));
    c.change(*parent, *child, *leaf);
    EXPECT_EQ(leaf->rect(), c.expectedLeaf);
    Object::DestroyImmediate(parent->gameObject());
  }
}

}  // namespace
}  // namespace engine::ui_test
