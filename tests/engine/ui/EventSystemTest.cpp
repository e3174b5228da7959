/*
 * Feeds pointer input through the harness and checks which objects the event system hits and which
 * handlers it calls. Tests queue a press, move or release, step frames so that it is processed,
 * then read hit lists, click counters, tints or the recorder components defined here. Pointer
 * positions are screen pixels, and (540, 960) is the middle of the screen, where an image placed
 * at {0, 0} lies. In the table tests each case builds its own objects and removes them before the
 * next, since a leftover image could be hit or block a later tap.
 */
#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Input.h"
#include "engine/ui/RectMask2D.h"

#include <functional>
#include <vector>

namespace engine::ui_test {
namespace {

class EventSystemTest : public UiTest {
 protected:
  // Keeps the order in which RaycastAll reports its hits, so comparing the result checks stacking
  // as well as membership.
  std::vector<std::string> NamesUnder(const Vector2& point) {
    std::vector<std::string> names;
    for (const RaycastResult& hit : EventSystem::Current().RaycastAll(point)) names.push_back(hit.gameObject->name());
    return names;
  }
};

struct RaycastCase {
  const char* name;
  // Runs once both images exist and before the frame step, so it may alter them or add more
  // objects.
  std::function<void(EventSystemTest&, Image* back, Image* front)> arrange;
  std::vector<std::string> expected;
};

class RaycastOrderTest : public EventSystemTest {};

TEST_F(RaycastOrderTest, ListsTargetsTopmostFirstAndSkipsWhatCannotBeHit) {
  const std::vector<RaycastCase> cases = {
      {"later sibling on top", [](auto&, Image*, Image*) {}, {"Front", "Back"}},
      {"not a raycast target", [](auto&, Image*, Image* front) { front->SetRaycastTarget(false); }, {"Back"}},
      {"group does not block",
       [](auto&, Image*, Image* front) { front->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
       {"Back"}},
      {"inactive", [](auto&, Image*, Image* front) { front->gameObject()->SetActive(false); }, {"Back"}},
      {"disabled graphic", [](auto&, Image*, Image* front) { front->SetEnabled(false); }, {"Back"}},
      {"transparent still hits",
       [](auto&, Image*, Image* front) { front->SetColor(Color::clear()); },
       {"Front", "Back"}},
      {"outside its mask",
       [](auto& t, Image*, Image*) {
         // The clip rect spans x 790 to 890, far from the centre, while its child is shifted back
         // to cover the centre. Only the clipping can keep the child out of the result.
         RectTransform* clip = t.MakeRect("Clip", {300, 300}, {100, 100});
         clip->gameObject()->AddComponent<RectMask2D>();
         t.MakeImage("Masked", {-300, -300}, {1000, 1000}, clip);
       },
       {"Front", "Back"}},
      {"inside its mask",
       [](auto& t, Image*, Image*) {
         // The clip object comes after Root among the siblings, so its child is listed above Front
         // and Back.
         RectTransform* clip = t.MakeRect("Clip", {0, 0}, {100, 100});
         clip->gameObject()->AddComponent<RectMask2D>();
         t.MakeImage("Masked", {0, 0}, {1000, 1000}, clip);
       },
       {"Masked", "Front", "Back"}},
      {"child group ignores a non-blocking parent",
       [](auto& t, Image*, Image* front) {
         // The group on Front takes Front itself out of the result, while the child's own group
         // stops that setting from reaching the child.
         front->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
         Image* child = t.MakeImage("Child", {0, 0}, {50, 50}, front->transform());
         child->gameObject()->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
       },
       {"Child", "Back"}},
      {"canvas sorting order beats creation order",
       [](auto& t, Image*, Image*) {
         // These canvases are roots of their own. Both are made after the fixture's canvas, so
         // creation order alone could not put one below it and the other above.
         GameObject* under = GameObject::CreateWith<RectTransform>("UnderCanvas");
         under->AddComponent<Canvas>()->SetSortingOrder(-1);
         t.MakeImage("Under", {0, 0}, {100, 100}, under->transform());
         GameObject* over = GameObject::CreateWith<RectTransform>("OverCanvas");
         over->AddComponent<Canvas>()->SetSortingOrder(5);
         t.MakeImage("Over", {0, 0}, {100, 100}, over->transform());
       },
       {"Over", "Front", "Back", "Under"}},
  };
  for (const RaycastCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Root has no graphic and so never appears in the names; it is there to let one Destroy take
    // both images.
    GameObject* root = MakeRect("Root", {0, 0}, {1080, 1920})->gameObject();
    Image* back = MakeImage("Back", {0, 0}, {600, 600}, root->transform());
    Image* front = MakeImage("Front", {0, 0}, {200, 200}, root->transform());
    c.arrange(*this, back, front);
    h.Step();
    EXPECT_EQ(NamesUnder(Centre()), c.expected);
    Object::Destroy(root);
    // These objects are made outside Root, so destroying Root does not remove them.
    for (const char* other : {"UnderCanvas", "OverCanvas", "Clip"}) {
      if (GameObject* extra = GameObject::Find(other)) Object::Destroy(extra);
    }
    // Destroy takes effect with the frame, so this step clears the canvas before the next case
    // builds on it.
    h.Step();
  }
}

TEST_F(EventSystemTest, PointerOverUiFollowsThePrimaryPointer) {
  MakeImage("Panel", {0, 0}, {200, 200});
  h.PointerDown(540, 960);
  h.Step();
  EXPECT_TRUE(EventSystem::Current().IsPointerOverGameObject());
  // The panel covers x 440 to 640 and y 860 to 1060. The pointer is still held after being pressed
  // there, yet the answer follows where it is now.
  h.PointerMove(20, 20);
  h.Step();
  EXPECT_FALSE(EventSystem::Current().IsPointerOverGameObject());
  // Releases the pointer so that the test does not end with a press in progress.
  h.PointerUp();
  h.Step();
}

struct ClickCase {
  const char* name;
  std::function<void(EventSystemTest&, Button&)> arrange;
  std::function<void(engine::testing::Harness&)> play;
  int expectedClicks;
};

class ButtonClickTest : public EventSystemTest {};

// The extra frames give both the press and the release time to be handled before clicks are
// counted.
void TapCentre(engine::testing::Harness& h) {
  h.Tap(540, 960);
  h.StepFrames(3);
}

TEST_F(ButtonClickTest, ClicksOnlyOnDownAndUpOverAnInteractableButton) {
  const std::vector<ClickCase> cases = {
      {"tap over it", [](auto&, Button&) {}, TapCentre, 1},
      {"down over, up elsewhere", [](auto&, Button&) {},
       [](engine::testing::Harness& h) {
         h.PointerDown(540, 960);
         h.Step();
         // The button covers x 390 to 690 and y 900 to 1020, so (100, 100) is well outside it.
         h.PointerMove(100, 100);
         h.Step();
         h.PointerUp();
         h.StepFrames(2);
       },
       0},
      {"down elsewhere, up over it", [](auto&, Button&) {},
       [](engine::testing::Harness& h) {
         h.PointerDown(100, 100);
         h.Step();
         h.PointerMove(540, 960);
         h.Step();
         h.PointerUp();
         h.StepFrames(2);
       },
       0},
      {"moving a little while held", [](auto&, Button&) {},
       [](engine::testing::Harness& h) {
         h.PointerDown(540, 960);
         h.Step();
         // A move of 20 across and 15 up is 25 pixels, and it ends inside the button, so the
         // release still counts as a click.
         h.PointerMove(560, 975);
         h.Step();
         h.PointerUp();
         h.StepFrames(2);
       },
       1},
      {"not interactable", [](auto&, Button& b) { b.SetInteractable(false); }, TapCentre, 0},
      {"group not interactable",
       [](auto&, Button& b) { b.transform()->parent()->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false); },
       TapCentre, 0},
      {"blocking panel on top", [](auto& t, Button&) { t.MakeImage("Blocker", {0, 0}, {1080, 1920}); }, TapCentre, 0},
      {"see-through panel on top",
       [](auto& t, Button&) { t.MakeImage("Blocker", {0, 0}, {1080, 1920})->SetRaycastTarget(false); }, TapCentre, 1},
      {"tap on its label", [](auto& t, Button& b) { t.MakeImage("Label", {0, 0}, {50, 50}, b.transform()); }, TapCentre, 1},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The holder gives the button a parent of its own, which the group case needs to put a
    // CanvasGroup above it.
    RectTransform* holder = MakeRect("Holder", {0, 0}, {1080, 1920});
    Image* image = MakeImage("Button", {0, 0}, {300, 120}, holder);
    Button* button = image->gameObject()->AddComponent<Button>();
    // The listener refers to this local, so the button has to be gone before the iteration ends;
    // the Destroy and the step below see to that.
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    c.arrange(*this, *button);
    h.Step();
    c.play(h);
    EXPECT_EQ(clicks, c.expectedClicks);
    Object::Destroy(holder->gameObject());
    // The blocker is placed on the canvas and not under the holder, so that it covers the button,
    // and therefore has to be removed separately.
    if (GameObject* blocker = GameObject::Find("Blocker")) Object::Destroy(blocker);
    h.Step();
  }
}

TEST_F(EventSystemTest, RemovedListenersAreNotCalledAndPressTintsTheTarget) {
  Image* image = MakeImage("Button", {0, 0}, {300, 120});
  Button* button = image->gameObject()->AddComponent<Button>();
  ColorBlock colors;
  // With no fade the tint jumps to its target, so two frames are enough to compare exact colours.
  colors.fadeDuration = 0.0f;
  colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
  button->SetColors(colors);
  int kept = 0;
  int removed = 0;
  button->onClick.AddListener([&kept] { ++kept; });
  // The token identifies this one listener, so removing it must leave the other in place.
  const DelegateToken token = button->onClick.AddListener([&removed] { ++removed; });
  button->onClick.RemoveListener(token);

  h.PointerDown(540, 960);
  h.StepFrames(2);
  // Checked while the pointer is still down, because the release brings the normal colour back.
  EXPECT_EQ(image->tint(), colors.pressedColor);
  h.PointerUp();
  h.StepFrames(2);
  EXPECT_EQ(image->tint(), colors.normalColor);
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(removed, 0);
}

// Records the drag calls it receives.
class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData& data) override {
    ++begins;
    // A drag may begin some way after the press, so the press position is kept and not the current
    // one.
    start = data.pressPosition;
  }
  void OnDrag(PointerEventData& data) override {
    ++drags;
    moved += data.delta;
  }
  void OnEndDrag(PointerEventData& data) override {
    ++ends;
    end = data.position;
  }
  int begins = 0, drags = 0, ends = 0;
  Vector2 start, moved, end;
};

TEST_F(EventSystemTest, DragsBubbleToTheHandlerAndCancelTheClickOfTheButtonBelow) {
  Image* area = MakeImage("Area", {0, 0}, {800, 800});
  // The recorder is on the parent and the press lands on the button, which does not handle drags
  // itself, so the calls have to travel up the hierarchy.
  auto* recorder = area->gameObject()->AddComponent<DragRecorder>();
  Image* image = MakeImage("Button", {0, 0}, {200, 200}, area->transform());
  int clicks = 0;
  image->gameObject()->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
  h.Step();
  h.Drag({{540, 960}, {640, 960}, {740, 1060}}, 6);
  h.StepFrames(2);
  EXPECT_EQ(recorder->begins, 1);
  // How many moves are reported depends on the frames the drag is spread over, so only their
  // presence is checked.
  EXPECT_GT(recorder->drags, 0);
  EXPECT_EQ(recorder->ends, 1);
  EXPECT_EQ(recorder->start, Vector2(540, 960));
  EXPECT_EQ(recorder->end, Vector2(740, 1060));
  // The deltas must add up to the whole path from press to release: 740 - 540 = 200 and 1060 - 960
  // = 100. Movement lost before the drag began would show here.
  EXPECT_EQ(recorder->moved, Vector2(200, 100));
  EXPECT_EQ(clicks, 0);
}

// Counts the pointers that come over it and leave it.
class HoverRecorder : public Component, public IPointerEnterHandler, public IPointerExitHandler {
 public:
  void OnPointerEnter(PointerEventData&) override { ++enters; }
  void OnPointerExit(PointerEventData&) override { ++exits; }
  int enters = 0, exits = 0;
};

struct MouseHoverCase {
  const char* name;
  std::function<void(engine::testing::Harness&)> play;
  // Kept apart from the final state, because a mouse that came and left ends up looking like one
  // that never came.
  bool everEntered;
  bool hovered;  ///< Over the panel at the end.
};

// The mouse hovers only where the platform has reported it: not before its first event (headless
// there is none), and not after it left the window until it comes back. Each case starts with the
// mouse out of the window; the first runs before any mouse event at all.
TEST_F(EventSystemTest, TheMouseHoversOnlyOnceReportedAndUntilItLeavesTheWindow) {
  auto moveTo = [](engine::testing::Harness& h, float x, float y) {
    h.PointerMove(x, y);
    h.StepFrames(2);
  };
  auto leave = [](engine::testing::Harness& h) {
    // Leaving is a separate event without a position; moving the pointer elsewhere would not stand
    // in for it.
    Input::Queue(InputEvent::MouseLeave());
    h.StepFrames(2);
  };
  // The order matters: the case without a reported mouse has to come first, since the later ones
  // send mouse events.
  const MouseHoverCase cases[] = {
      {"no mouse reported yet, though the panel covers the corner it would sit at",
       [](engine::testing::Harness& h) { h.StepFrames(3); }, false, false},
      {"the mouse moves over the panel", [&](engine::testing::Harness& h) { moveTo(h, 300, 300); }, true, true},
      {"the mouse moves beside the panel", [&](engine::testing::Harness& h) { moveTo(h, 900, 1800); }, false, false},
      {"the mouse leaves the window from over the panel",
       [&](engine::testing::Harness& h) {
         moveTo(h, 300, 300);
         leave(h);
       },
       true, false},
      {"the mouse comes back over the panel after leaving",
       [&](engine::testing::Harness& h) {
         moveTo(h, 300, 300);
         leave(h);
         moveTo(h, 400, 400);
       },
       true, true},
      {"a tap on the panel reports the mouse, which then hovers where it lifted",
       [](engine::testing::Harness& h) {
         h.Tap(300, 300);
         h.StepFrames(3);
       },
       true, true},
  };
  for (const MouseHoverCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The panel is centred on (300, 500) and spans x 0 to 600 and y 0 to 1000. It thus covers the
    // corner (0, 0) as well as (300, 300) and (400, 400), but not (900, 1800).
    Image* panel = MakeImage("Panel", {-240, -460}, {600, 1000});
    auto* recorder = panel->gameObject()->AddComponent<HoverRecorder>();
    h.Step();
    c.play(h);
    EXPECT_EQ(recorder->enters > 0, c.everEntered);
    // A difference of one means the last enter has no exit yet; a repeated enter or a missed exit
    // would make it larger.
    EXPECT_EQ(recorder->enters - recorder->exits == 1, c.hovered);
    // The system's own answer has to agree with the calls the handler received.
    EXPECT_EQ(EventSystem::Current().IsPointerOverGameObject(), c.hovered);
    // Puts the mouse outside again while the panel still exists, so the next case does not start
    // with a hover.
    Input::Queue(InputEvent::MouseLeave());
    h.Step();
    Object::DestroyImmediate(panel->gameObject());
  }
}

}  // namespace
}  // namespace engine::ui_test
