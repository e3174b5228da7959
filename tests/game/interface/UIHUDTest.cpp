/*
 * Follows a world-space target with a screen element and measures where the element lands on the
 * canvas. The expected place is the camera's viewport fraction of the target times the canvas
 * size, and the element covers 0.4 of the remaining distance in a 0.02 s physics step. Tests set
 * Tager, step the harness and read Anchored(), so the glide depends on how much time was stepped.
 * A target that is inactive, destroyed or unset leaves the element where it is, and the inactive
 * one also hides the element's children.
 */
#include "WidgetScene.h"

#include "game/interface/UIHUD.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Screen.h"

#include <functional>

namespace game {
namespace {

class UIHUDTest : public testing::WidgetTest {
 protected:
  UIHUDTest() {
    // The expected places are computed through this same camera, so moving it or changing its lens
    // moves both the goal and the element.
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<engine::Camera>();
    targetParent = engine::GameObject::Create("visitor");
    target = engine::GameObject::Create("head");
    hud = AddWidget<UIHUD>(MakeElement("Bubble", {0, 0}, {100, 60}, false));
    // A child of the element whose active state shows whether the element has hidden its children.
    label = MakeElement("Label", {0, 0}, {100, 60}, true, hud->transform());
  }

  // MakeElement anchors and pivots elements at the lower left corner, so these values compare
  // directly with a viewport fraction times the canvas size.
  engine::Vector2 Anchored() const { return hud->Rect_HUDUI->anchoredPosition(); }

  engine::Camera* camera = nullptr;
  engine::GameObject* targetParent = nullptr;
  engine::GameObject* target = nullptr;
  UIHUD* hud = nullptr;
  engine::GameObject* label = nullptr;
};

TEST_F(UIHUDTest, TheElementGlidesToItsTargetsPlaceOnTheCanvas) {
  harness.Step();
  ASSERT_TRUE(hud->sCanvas) << "found the UI root \"Canvas\"";
  target->transform()->SetPosition({0, 0, 10});
  hud->Tager = target->transform();
  const engine::Vector3 viewport = camera->WorldToViewportPoint({0, 0, 10});
  // A target in the middle of the view has viewport (0.5, 0.5), which gives the goal (540, 960)
  // and, after one step of 0.4, the position (216, 384).
  const engine::Vector2 goal(viewport.x * 1080, viewport.y * 1920);

  harness.Step(0.02);  // one physics step: 20 x 0.02 = 0.4 of the way
  // ObjPos holds the full goal at once; only the anchored position lags behind it.
  EXPECT_NEAR(hud->ObjPos.x, goal.x, 0.01f);
  EXPECT_NEAR(hud->ObjPos.y, goal.y, 0.01f);
  EXPECT_NEAR(Anchored().x, goal.x * 0.4f, 0.5f);
  EXPECT_NEAR(Anchored().y, goal.y * 0.4f, 0.5f);

  // One second is about 50 physics steps. Each leaves 0.6 of the distance, so what remains is far
  // below the tolerance.
  harness.StepFor(1);
  EXPECT_NEAR(Anchored().x, goal.x, 0.5f);
  EXPECT_NEAR(Anchored().y, goal.y, 0.5f);

  target->transform()->SetPosition({2, 1, 10});
  const engine::Vector3 moved = camera->WorldToViewportPoint({2, 1, 10});
  harness.StepFor(1);
  // Makes sure the goal really moved to the right, since otherwise an element standing still would
  // pass the next check.
  EXPECT_GT(moved.x, viewport.x);
  EXPECT_NEAR(Anchored().x, moved.x * 1080, 0.5f) << "it keeps following";
  EXPECT_NEAR(Anchored().y, moved.y * 1920, 0.5f);
}

TEST_F(UIHUDTest, PlacedAtItsTargetTheElementStartsThereAndStays) {
  harness.Step();
  target->transform()->SetPosition({1, 2, 10});
  hud->Tager = target->transform();
  // Skips the glide: the position is read before another step runs, so it has to be exact already.
  hud->PlaceAtTager();
  const engine::Vector3 viewport = camera->WorldToViewportPoint({1, 2, 10});
  EXPECT_NEAR(Anchored().x, viewport.x * 1080, 0.01f);
  EXPECT_NEAR(Anchored().y, viewport.y * 1920, 0.01f);
  // If the glide aimed at another point than PlaceAtTager does, the element would drift away
  // during these steps.
  harness.StepFor(0.5);
  EXPECT_NEAR(Anchored().x, viewport.x * 1080, 0.01f);
  EXPECT_NEAR(Anchored().y, viewport.y * 1920, 0.01f);

  target->SetActive(false);
  // A marker position that PlaceAtTager must leave alone while the target is inactive.
  hud->Rect_HUDUI->SetAnchoredPosition({5, 5});
  hud->PlaceAtTager();
  EXPECT_EQ(Anchored(), engine::Vector2(5, 5)) << "an inactive target has no place";
}

TEST_F(UIHUDTest, AnInactiveTargetHidesTheChildrenWhichStayHiddenWhenItReturns) {
  target->transform()->SetPosition({0, 0, 10});
  hud->Tager = target->transform();
  harness.StepFor(0.5);
  ASSERT_TRUE(label->activeSelf());

  target->SetActive(false);
  const engine::Vector2 before = Anchored();
  harness.Step(0.02);
  EXPECT_FALSE(label->activeSelf()) << "hidden on the next physics step";

  // Moved while still inactive, so the element has a distance to cover once the target returns.
  target->transform()->SetPosition({3, 0, 10});
  target->SetActive(true);
  harness.StepFor(1);
  EXPECT_GT(Anchored().x, before.x + 1) << "following resumes";
  EXPECT_FALSE(label->activeSelf()) << "showing the children again is the subclass's business";
}

TEST_F(UIHUDTest, WithoutATargetTheElementStays) {
  harness.Step();
  hud->Rect_HUDUI->SetAnchoredPosition({123, 456});
  harness.StepFor(0.5);
  EXPECT_FLOAT_EQ(Anchored().x, 123);
  EXPECT_FLOAT_EQ(Anchored().y, 456);

  hud->Tager = target->transform();
  // Tager is not cleared here. The element has to notice by itself that its target is gone, and
  // unlike an inactive target this leaves the label showing.
  engine::Object::DestroyImmediate(target);
  harness.StepFor(0.5);
  EXPECT_FLOAT_EQ(Anchored().x, 123) << "a destroyed target is none";
  EXPECT_TRUE(label->activeSelf());
}

// A settled element stays put while nothing it follows changes; each change below, made one after
// the other, must move it on the next physics step exactly as far toward its target's place as a
// fresh follow would.
TEST_F(UIHUDTest, ASettledElementFollowsEachChangeOfWhatItTracks) {
  struct Case {
    const char* change;
    std::function<void()> make;
    // Whether a frame without a physics step runs before the one followed (rects catch up).
    bool settleFrame = true;
  };
  // Changes add up from case to case, so the order matters: the orthographic size, for instance,
  // only counts after the camera has become orthographic.
  const Case cases[] = {
      {"the target moves", [this] { target->transform()->SetPosition({1.5f, -1, 10}); }},
      {"the target's parent moves",
       [this] { targetParent->transform()->SetLocalPosition({-2, 1, 0}); }},
      {"the target is switched off, moved and switched on again",
       [this] {
         target->SetActive(false);
         // A physics step with the target off takes the element through its idle state before the
         // new position appears.
         harness.Step(0.02);
         target->transform()->SetPosition({2, 2, 10});
         target->SetActive(true);
       }},
      {"the camera moves", [this] { camera->transform()->SetPosition({0.75f, 0.5f, 0}); }},
      {"the camera turns",
       [this] { camera->transform()->SetRotation(engine::Quaternion::Euler(0, 5, 0)); }},
      {"the camera's field of view changes", [this] { camera->SetFieldOfView(35); }},
      {"the camera becomes orthographic", [this] { camera->SetOrthographic(true); }},
      {"the camera's orthographic size changes", [this] { camera->SetOrthographicSize(8); }},
      {"the camera's part of the screen changes", [this] { camera->SetRect({0, 0, 0.5f, 1}); }},
      {"the screen is resized", [this] { engine::Screen::SetSize(1920, 1080); }},
      {"the screen is resized, followed in the same frame", [this] { engine::Screen::SetSize(1500, 1300); }, false},
      {"the canvas is scaled differently",
       [this] {
         auto* scaler = scene.canvas->gameObject()->GetComponent<engine::CanvasScaler>();
         scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ConstantPixelSize);
         scaler->SetConstantScaleFactor(2);
       }},
      {"the element is put elsewhere from outside",
       [this] { hud->Rect_HUDUI->SetAnchoredPosition({700, 300}); }},
      {"the element moves to another parent",
       [this] { hud->transform()->SetParent(MakeElement("Panel", {200, 300}, {400, 400}, false)->transform()); }},
      {"the element is switched off, put elsewhere and switched on again",
       [this] {
         hud->gameObject()->SetActive(false);
         harness.Step(0.02);
         hud->Rect_HUDUI->SetAnchoredPosition({40, 1500});
         hud->gameObject()->SetActive(true);
       }},
  };
  // The screen size outlives the test's scene. Restoring it in a destructor also covers an early
  // return from a failed ASSERT.
  struct ScreenRestored {
    ~ScreenRestored() { engine::Screen::SetSize(1080, 1920); }
  } screenRestored;
  harness.Step();
  // Parented first, so that the second case can move the target without touching its own local
  // position. The world position is set afterwards.
  target->transform()->SetParent(targetParent->transform());
  target->transform()->SetPosition({0.5f, 0.25f, 10});
  hud->Tager = target->transform();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    harness.StepFor(3);
    const engine::Vector2 settled = Anchored();
    harness.StepFor(0.5);
    // Compared exactly, not within a tolerance: a settled element must not creep even by a
    // rounding error.
    ASSERT_EQ(Anchored(), settled) << "settled before the change";

    c.make();
    if (c.settleFrame) harness.Step(0.0);
    // Read after the change, because some cases move the element itself, such as the one that puts
    // it at (700, 300).
    const engine::Vector2 from = Anchored();
    const engine::Vector3 viewport = camera->WorldToViewportPoint(target->transform()->position());
    // Taken from the live canvas, since resizing the screen or rescaling the canvas makes 1080 x
    // 1920 wrong.
    const engine::Rect canvas = hud->sCanvas->rect();
    const engine::Vector2 goal(viewport.x * canvas.width, viewport.y * canvas.height);
    const engine::Vector2 expected = engine::Vector2::Lerp(from, goal, 0.4f);
    // Without a real distance to cover, an element that missed the change would still match the
    // expected position.
    ASSERT_GT((expected - from).magnitude(), 1.0f) << "the change gives the element somewhere to go";

    harness.Step(0.02);
    EXPECT_NEAR(Anchored().x, expected.x, 1e-3f);
    EXPECT_NEAR(Anchored().y, expected.y, 1e-3f);
  }
}

}  // namespace
}  // namespace game
