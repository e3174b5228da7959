/*
 * Checks that a change to the interface shows in the very frame it is made in. Build sets up a
 * fixed arrangement and lets it settle, then a FrameChange component makes one change during a
 * single step, in Update or in LateUpdate. The draw list of that frame is copied and compared by
 * SameDraws with one that Draw() builds from scratch, so no expected positions are written down.
 * Clear then removes the arrangement and restores the screen and scaler, because cases alter those
 * too.
 */
#include "UiTestSupport.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/Texture2D.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <functional>
#include <string>
#include <memory>

namespace engine::ui_test {
namespace {

// Runs one change in a frame's Update (before the tweens phase lays the interface out) or in its
// late update (after it, before the render phase draws), where only a change notice can bring
// layout back.
class FrameChange : public Component {
 public:
  std::function<void()> inUpdate;
  std::function<void()> inLateUpdate;
  void Update() override { Run(inUpdate); }
  void LateUpdate() override { Run(inLateUpdate); }

 private:
  static void Run(std::function<void()>& change) {
    if (!change) return;
    // The change is taken out and the member emptied before it runs, so it happens once and not in
    // later frames. Assigning null is needed because a moved-from function is left in an
    // unspecified state.
    const std::function<void()> run = std::move(change);
    change = nullptr;
    run();
  }
};

// A panel stacking two boxes of their own sizes (one with a picture stretched over it) and,
// between them, an empty inactive one; at the upper right a label and a picture that size themselves to their text and sprite,
// each with a backing stretched over it, and a box whose fitter is switched off.
class LayoutChangesTest : public UiTest {
 public:
  void Build() {
    // Saved before any change runs, because Clear has to put it back after the case that sets
    // another resolution.
    reference = scaler->referenceResolution();
    panel = MakeRect("Panel", {0, 0}, {400, 600});
    panel->gameObject()->AddComponent<Image>();
    group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(10);
    // With control and expansion off, the group places its children but leaves their sizes alone,
    // so a change of a child's own size has to move its siblings.
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    box = MakeImage("Box", {0, 0}, {100, 50}, panel->transform())->rectTransform();
    // The fill has no size of its own, so it is drawn correctly only if a new size of the box is
    // passed down to it.
    Stretch(MakeImage("Fill", {0, 0}, {0, 0}, box.get())->rectTransform());
    // Sits between the two boxes in sibling order, so switching it on must push the second one
    // down by its 60 and another spacing of 10.
    waiting = MakeRect("Waiting", {0, 0}, {60, 60}, panel->transform());
    waiting->gameObject()->SetActive(false);
    MakeImage("Second", {0, 0}, {80, 80}, panel->transform());
    side = MakeRect("Side", {0, 0}, {300, 900});
    // Anchored to the upper right corner, so this part moves when the screen size changes. On a
    // 1080 x 1920 screen its anchored point is (880, 1420).
    side->SetAnchorMin({1, 1});
    side->SetAnchorMax({1, 1});
    side->SetAnchoredPosition({-200, -500});
    picture = MakeImage("Picture", {0, 200}, {10, 10}, side);
    picture->SetSprite(SpriteOf(64, 32));
    // Only the width follows the sprite; the height stays at 10 until the case that changes the
    // fitter's mode.
    picture->gameObject()->AddComponent<ContentSizeFitter>()->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    label = MakeRect("Label", {0, 0}, {10, 10}, side)->gameObject()->AddComponent<Text>();
    label->SetText("gold");
    label->SetFontSize(30);
    auto* labelFit = label->gameObject()->AddComponent<ContentSizeFitter>();
    labelFit->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    labelFit->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Stretch(MakeImage("Backing", {0, 0}, {0, 0}, label->transform())->rectTransform());
    last = MakeImage("Last", {0, -300}, {80, 80}, side);
    last->SetSprite(SpriteOf(120, 40));
    lastFit = last->gameObject()->AddComponent<ContentSizeFitter>();
    lastFit->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    // The mode is set but has no effect while the fitter is off, so enabling it is the one thing
    // needed to change the height.
    lastFit->SetEnabled(false);
    // Lives outside the canvas, so the object that runs the changes takes no part in the layout.
    late = GameObject::Create("Late")->AddComponent<FrameChange>();
    // Lets the layout settle first. If work were still pending from Build, it could bring the
    // layout up to date and hide a change that gave no notice.
    h.StepFrames(3);
  }
  // Changes the anchors only, so the rect matches its parent exactly just when its size delta is
  // zero, as it is for the images passed in here.
  static void Stretch(RectTransform* rt) {
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
  }
  // Takes everything Build made away and puts the screen and the scaler back.
  void Clear() {
    // A case may move the box out to the canvas, where destroying the panel would miss it, or
    // destroy it, in which case the reference gives null.
    if (RectTransform* moved = box.get(); moved != nullptr && moved->parent() != panel) {
      Object::DestroyImmediate(moved->gameObject());
    }
    Object::DestroyImmediate(panel->gameObject());
    Object::DestroyImmediate(side->gameObject());
    Object::DestroyImmediate(late->gameObject());
    Screen::SetSize(1080, 1920);
    scaler->SetReferenceResolution(reference);
    // Lets the restored screen and scaler take effect before the next Build.
    h.Step();
  }
  std::shared_ptr<Sprite> SpriteOf(int width, int height) {
    auto texture = std::make_shared<Texture2D>(width, height);
    return std::make_shared<Sprite>(texture, "s", Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
  }

  RectTransform* panel = nullptr;
  RectTransform* side = nullptr;
  VerticalLayoutGroup* group = nullptr;
  // A checked reference and not a plain pointer, because one case destroys the box and Clear still
  // has to ask about it.
  Ref<RectTransform> box;
  Vector2 reference;
  Image* picture = nullptr;
  Text* label = nullptr;
  Image* last = nullptr;
  ContentSizeFitter* lastFit = nullptr;
  RectTransform* waiting = nullptr;
  FrameChange* late = nullptr;
};

// Compares without a tolerance, since the same layout calculated twice should give identical
// numbers. Commands are compared by count; positions, texture coordinates, colours and indices are
// compared one by one.
bool SameDraws(const UiDrawList& a, const UiDrawList& b) {
  if (a.vertices.size() != b.vertices.size() || a.indices != b.indices || a.commands.size() != b.commands.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.vertices.size(); ++i) {
    const UiVertex& u = a.vertices[i];
    const UiVertex& v = b.vertices[i];
    if (u.position != v.position || u.uv != v.uv || u.color != v.color) return false;
  }
  return true;
}

struct ChangeCase {
  const char* name;
  // Receives the fixture because the table's functions capture nothing; the fixture's members are
  // public so that they can be reached this way.
  std::function<void(LayoutChangesTest&)> change;
};

TEST_F(LayoutChangesTest, EveryChangeIsLaidOutBeforeTheFrameIsDrawn) {
  using T = LayoutChangesTest;
  const std::vector<ChangeCase> cases = {
      {"the panel's size", [](T& t) { t.panel->SetSizeDelta({500, 700}); }},
      {"the panel's anchors",
       [](T& t) {
         t.panel->SetAnchorMin({0.1f, 0.1f});
         t.panel->SetAnchorMax({0.9f, 0.9f});
       }},
      {"the panel's pivot", [](T& t) { t.panel->SetPivot({0, 0}); }},
      {"the panel's offsets", [](T& t) { t.panel->SetOffsetMax({250, 350}); }},
      {"a stacked child's size along an axis",
       [](T& t) { t.box->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 150); }},
      {"a stacked child's anchored position", [](T& t) { t.box->SetAnchoredPosition({77, 77}); }},
      {"a stacked child moved through its transform", [](T& t) { t.box->SetLocalPosition({33, 44, 0}); }},
      {"a stacked child switched off", [](T& t) { t.box->gameObject()->SetActive(false); }},
      {"a waiting child switched on", [](T& t) { t.waiting->gameObject()->SetActive(true); }},
      {"the sibling order", [](T& t) { t.box->SetAsLastSibling(); }},
      {"a child moved out", [](T& t) { t.box->SetParent(t.canvasObject->transform(), false); }},
      {"a child added", [](T& t) { t.MakeImage("New", {0, 0}, {90, 90}, t.panel->transform()); }},
      {"a child destroyed", [](T& t) { Object::Destroy(t.box->gameObject()); }},
      {"a label's text", [](T& t) { t.label->SetText("a much longer label"); }},
      {"a label's font size", [](T& t) { t.label->SetFontSize(60); }},
      {"a label's line spacing",
       [](T& t) {
         // Line spacing shows only between lines, so the label is first given a second one.
         t.label->SetText("two\nlines");
         t.label->SetLineSpacing(2.0f);
       }},
      {"a sprite that sizes its image", [](T& t) { t.picture->SetSprite(t.SpriteOf(200, 50)); }},
      {"a fitter switched on", [](T& t) { t.lastFit->SetEnabled(true); }},
      {"a fitter's mode", [](T& t) { t.picture->GetComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize); }},
      {"a group's spacing", [](T& t) { t.group->SetSpacing(40); }},
      {"a group's padding", [](T& t) { t.group->SetPadding({20, 0, 30, 0}); }},
      {"a group's alignment", [](T& t) { t.group->SetChildAlignment(TextAnchor::LowerRight); }},
      {"a group's child control", [](T& t) { t.group->SetChildControlWidth(true); }},
      {"the screen size", [](T&) { Screen::SetSize(1080, 1500); }},
      {"the scaler's reference", [](T& t) { t.scaler->SetReferenceResolution({540, 960}); }},
  };
  for (const ChangeCase& c : cases) {
    // The two moments test different paths. A change in Update comes before the regular layout,
    // while one in LateUpdate comes after it and must cause another before drawing.
    for (const bool beforeTweens : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (beforeTweens ? " in Update" : " in LateUpdate"));
      Build();
      (beforeTweens ? late->inUpdate : late->inLateUpdate) = [&] { c.change(*this); };
      // One step only: a change that arrived a frame late would pass if more were run.
      h.Step();
      // Copied by value, because Draw() below builds the interface again and the frame's result
      // must survive that.
      const UiDrawList frame = UiSystem::Current().drawList();
      // A full layout and build from scratch is what the frame must have drawn.
      const UiDrawList& fresh = Draw();
      EXPECT_TRUE(SameDraws(frame, fresh));
      Clear();
    }
  }
}

TEST_F(LayoutChangesTest, AnAnimatedPlaceOutsideGroupsShowsInTheSameFrame) {
  Build();
  RectTransform* badge = MakeRect("Badge", {0, 0}, {40, 40});
  // The badge has no graphic, so the dot inside it is what makes its movement visible in the draw
  // list.
  MakeImage("Dot", {0, 0}, {10, 10}, badge);
  h.Step();
  // Made after the regular layout, and on an object that no layout group arranges, so no group's
  // rebuild can carry it along.
  late->inLateUpdate = [&] { badge->SetAnchoredPosition({120, -80}); };
  h.Step();
  const UiDrawList frame = UiSystem::Current().drawList();
  EXPECT_TRUE(SameDraws(frame, Draw()));
  // The badge is anchored at the centre of the canvas, so its local position equals its anchored
  // one.
  EXPECT_EQ(badge->localPosition(), Vector3(120, -80, 0));
  // Placed directly on the canvas and unknown to Clear, so it is removed here.
  Object::DestroyImmediate(badge->gameObject());
  Clear();
}

}  // namespace
}  // namespace engine::ui_test
