/*
 * Checks that a drag on an EasyTouch area reaches it through a UIEvent relay on the same object,
 * which turns pointer events into a recorded start position and log lines. The relay is taken from
 * the object if present and added otherwise.
 */
#include "WidgetScene.h"

#include "game/interface/EasyTouch.h"

namespace game {
namespace {

class EasyTouchTest : public testing::WidgetTest {};

TEST_F(EasyTouchTest, ADragRecordsItsStartInTheParentsSpaceAndLogsThePositions) {
  engine::GameObject* panel = MakeElement("Panel", {100, 200}, {800, 800}, false);
  engine::GameObject* area = MakeElement("Joystick", {50, 50}, {500, 500}, true, panel->transform());
  auto* stick = AddWidget<EasyTouch>(area);
  harness.Step();
  ASSERT_TRUE(stick->UIEvent) << "the relay is found or added";
  EXPECT_TRUE(stick->TheCanvas);

  harness.PointerDown(300, 400);
  harness.Step();
  // The press alone starts no drag, so the start is taken from this point and not from (300, 400).
  harness.PointerMove(340, 400);  // beyond the drag threshold: the drag begins here
  harness.Step();
  // The panel's corner is at (100, 200), so the screen point (340, 400) becomes (340 - 100, 400 -
  // 200) = (240, 200).
  EXPECT_EQ(stick->StartPos, engine::Vector2(240, 200)) << "the pointer in the panel's space";
  EXPECT_TRUE(harness.LogContains("OnBeginDrag: (340, 400)"));
  EXPECT_TRUE(harness.LogContains("OnDrag: (340, 400)"));
  harness.PointerMove(360, 420);
  harness.Step();
  EXPECT_TRUE(harness.LogContains("OnDrag: (360, 420)"));
  harness.PointerUp();
  harness.Step();
  EXPECT_TRUE(harness.LogContains("OnEndDrag: (360, 420)"));
  EXPECT_EQ(stick->StartPos, engine::Vector2(240, 200)) << "only the start is recorded";
}

TEST_F(EasyTouchTest, ARelayPlacedOnTheObjectIsTheOneUsed) {
  engine::GameObject* area = MakeElement("Joystick", {0, 0}, {500, 500});
  // The relay is added first, because the widget looks for one when it is added; the count of 1
  // below shows it made no second.
  auto* relay = area->AddComponent<UIEvent>();
  auto* stick = area->AddComponent<EasyTouch>();
  EXPECT_EQ(stick->UIEvent.get(), relay);
  EXPECT_EQ(area->GetComponents<UIEvent>().size(), 1u);
}

}  // namespace
}  // namespace game
