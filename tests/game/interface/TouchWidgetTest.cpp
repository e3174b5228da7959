/*
 * Tests the touch area that turns a finger into a sight position, using a subclass that records
 * the callbacks. A press gives "down", moves give "drag", physics steps while held give "held",
 * and lifting or ResetSights gives "up". Tests clear the recorded calls between phases, so an
 * expectation covers only what happened since.
 */
#include "WidgetScene.h"

#include "game/interface/TouchWidget.h"

#include <algorithm>

namespace game {
namespace {

/// A touch area that keeps what it was told.
class RecordingTouch : public TouchWidget {
 public:
  // One recorded callback: its kind, the screen position and the position in the area's local
  // space.
  struct Call {
    std::string what;
    engine::Vector2 position;
    engine::Vector2 uiPos;
  };
  void OnTouchDown(engine::Vector2 position, engine::Vector2 uiPos) override { calls.push_back({"down", position, uiPos}); }
  // The drag callback passes no screen position, so the sight's current screen point is stored in
  // its place.
  void OnTouchDrag(engine::Vector2 uiPos) override { calls.push_back({"drag", StartScreenPoint, uiPos}); }
  void OnTouchUp(engine::Vector2 position, engine::Vector2 uiPos) override { calls.push_back({"up", position, uiPos}); }
  void OnUpdatePointer(engine::Vector2 position, engine::Vector2 uiPos) override {
    calls.push_back({"held", position, uiPos});
  }

  // Runs of the same kind are merged, so down, held, held, up reads as down, held, up. That keeps
  // the order checkable without knowing how many frames passed.
  std::vector<std::string> Kinds() const {
    std::vector<std::string> kinds;
    for (const Call& call : calls) {
      if (kinds.empty() || kinds.back() != call.what) kinds.push_back(call.what);
    }
    return kinds;
  }
  // Counts every call of a kind, including the repeats that Kinds merges.
  int Count(const std::string& what) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.what == what; }));
  }

  std::vector<Call> calls;
};

class TouchWidgetTest : public testing::WidgetTest {
 protected:
  // The area starts at the screen's corner, so screen and local positions are equal in these
  // tests.
  TouchWidgetTest() {
    // The area covers the lower half of the screen, from (0, 0); its local space is in pixels from there.
    widget = AddWidget<RecordingTouch>(MakeElement("TouchArea", {0, 0}, {1080, 960}));
  }

  RecordingTouch* widget = nullptr;
};

TEST_F(TouchWidgetTest, TheSightStartsAtTheCentreOrTheFingerAndMovesWithTheDrag) {
  struct Case {
    bool fromCentre;
    engine::Vector2 down, afterDrag;
  };
  const std::vector<Case> cases = {
      {true, {540, 960}, {590, 960}},   // anywhere: the screen centre, then relative moves
      {false, {100, 200}, {150, 200}},  // the finger itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fromCentre);
    // Set before the press, because the mode decides where the sight begins: at the screen centre,
    // or at the finger.
    widget->IsBeginPointerForCenter = c.fromCentre;
    widget->calls.clear();
    harness.Step();

    harness.PointerDown(100, 200);
    harness.Step();
    ASSERT_TRUE(widget->IsMoustDown);
    ASSERT_EQ(widget->calls.size(), 1u);
    EXPECT_EQ(widget->calls[0].what, "down");
    EXPECT_EQ(widget->calls[0].position, c.down);
    EXPECT_EQ(widget->calls[0].uiPos, c.down) << "the area's local space starts at the screen's corner";
    // The finger's own position is kept in both modes, since later moves are measured from it and
    // not from the sight.
    EXPECT_EQ(widget->OldScreenPoint, engine::Vector2(100, 200));

    // The finger goes from 100 to 150 in three moves, and the sight must gain the whole 50 pixels:
    // 540 becomes 590 from the centre, 100 becomes 150 from the finger. Losing the first move to a
    // drag threshold would show here.
    for (float x : {120.f, 135.f, 150.f}) {
      harness.PointerMove(x, 200);
      harness.Step();
    }
    EXPECT_EQ(widget->StartScreenPoint, c.afterDrag) << "50 pixels right";
    EXPECT_EQ(widget->calls.back().what, "drag");
    EXPECT_EQ(widget->calls.back().uiPos, c.afterDrag);

    harness.PointerUp();
    harness.Step();
    EXPECT_FALSE(widget->IsMoustDown);
    EXPECT_EQ(widget->calls.back().what, "up");
    EXPECT_EQ(widget->calls.back().position, c.afterDrag);
  }
}

TEST_F(TouchWidgetTest, EveryPhysicsStepWhileHeldReportsTheSight) {
  harness.Step();
  harness.PointerDown(300, 300);
  // A very short step delivers the press with little time passing, and the calls are then cleared,
  // so the count below starts from nothing.
  harness.Step(0.001);
  widget->calls.clear();
  // Each step of 0.02 seconds is expected to bring one physics step, hence three reports.
  for (int i = 0; i < 3; ++i) harness.Step(0.02);
  EXPECT_EQ(widget->Count("held"), 3);
  // The finger is at (300, 300), but the sight is reported at the centre, which is where it starts
  // by default.
  EXPECT_EQ(widget->calls.back().position, engine::Vector2(540, 960));
  harness.PointerUp();
  harness.Step(0.001);
  widget->calls.clear();
  harness.StepFor(0.2);
  EXPECT_EQ(widget->Count("held"), 0) << "nothing once lifted";
}

TEST_F(TouchWidgetTest, ATouchWhereAnotherElementOverlapsStartsNothing) {
  // The button covers 400 to 600 on both axes, so the first drag starts on it and the second, at
  // (100, 100), is clear of it.
  MakeElement("Button", {400, 400}, {200, 200});
  harness.Step();
  harness.Drag({{500, 500}, {600, 500}}, 5);
  harness.Step();
  EXPECT_FALSE(widget->IsMoustDown);
  // Not even a drag or an up may be reported, because the touch never began for this area.
  EXPECT_TRUE(widget->calls.empty());

  harness.Drag({{100, 100}, {200, 100}}, 5);
  harness.Step();
  EXPECT_EQ(widget->Count("down"), 1) << "alone under the finger it works";
  EXPECT_GT(widget->Count("drag"), 0);
  EXPECT_EQ(widget->Count("up"), 1);
}

TEST_F(TouchWidgetTest, TouchDownVibratesOnlyWhenAsked) {
  for (bool vibrate : {false, true}) {
    SCOPED_TRACE(vibrate);
    widget->b_NeedVibrateEffect = vibrate;
    // The bridge keeps earlier taps, so they are cleared before each setting is tried.
    bridge->taps.clear();
    harness.Step();
    harness.Tap(300, 300);
    harness.StepFrames(3);
    EXPECT_EQ(bridge->taps, vibrate ? std::vector<TapticImpactType>{TapticImpactType::Medium}
                                    : std::vector<TapticImpactType>{});
  }
}

TEST_F(TouchWidgetTest, ResetSightsEndsTheTouchAsATouchUpWould) {
  harness.Step();
  harness.PointerDown(300, 300);
  harness.Step();
  // Called while the finger is still down, so the "up" comes from the reset and not from the
  // pointer.
  widget->ResetSights();
  EXPECT_FALSE(widget->IsMoustDown);
  EXPECT_EQ(widget->Kinds(), (std::vector<std::string>{"down", "up"}));

  widget->calls.clear();
  harness.PointerMove(400, 300);
  // The step is long enough for a held report, so the empty list also shows that those have
  // stopped.
  harness.Step(0.02);
  harness.PointerUp();
  harness.Step(0.02);
  EXPECT_TRUE(widget->calls.empty()) << "the finger still moving and lifting reports nothing more";
  // Had the 100 pixel move still counted, the sight would be at x = 640.
  EXPECT_EQ(widget->StartScreenPoint, engine::Vector2(540, 960));
}

TEST_F(TouchWidgetTest, PositionConvertUsesTheAreasLocalSpace) {
  engine::GameObject* inner = MakeElement("Inner", {200, 300}, {100, 100}, false, widget->transform());
  harness.Step();
  // The inner element's corner is at (200, 300), so (250, 310) becomes (50, 10).
  EXPECT_EQ(widget->PositionConvert(static_cast<engine::RectTransform*>(inner->transform()), {250, 310}),
            engine::Vector2(50, 10));
  // Dropping the canvas reference forces the conversion to look it up again, and the reference
  // must be filled afterwards.
  widget->TheCanvas.reset();
  EXPECT_EQ(widget->PositionConvert(widget->rectTransform.get(), {250, 310}), engine::Vector2(250, 310))
      << "the canvas is found again by name";
  EXPECT_TRUE(widget->TheCanvas);
}

}  // namespace
}  // namespace game
