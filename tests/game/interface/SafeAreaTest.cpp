/*
 * Checks how SafeArea lowers the top edge of a stretched rectangle on screens with an unsafe band,
 * leaving the other edges alone. Each case sets the screen first, because the component fits
 * itself once after being added.
 */
#include "WidgetScene.h"

#include "game/interface/SafeArea.h"

namespace game {
namespace {

class SafeAreaTest : public testing::WidgetTest {};

TEST_F(SafeAreaTest, TheTopEdgeLeavesTheUnsafeBandAndTheBottomStays) {
  struct Case {
    int screenHeight;
    float safeHeight;
    float topDown;  // how far the top edge moves down (negative: up)
  };
  // The shift is half the height difference minus 23: for 2340 and 2220 that is 120 / 2 - 23 = 37.
  // Equal heights are a case of their own, as the formula would give -23 there.
  const std::vector<Case> cases = {
      {1920, 1920, 0},    // no unsafe area: unchanged
      {2340, 2220, 37},   // 60 - 23
      {1920, 1900, -13},  // 10 - 23: a small band lifts the top a little
      {1920, 1874, 0},    // 23 - 23
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screenHeight - c.safeHeight);
    engine::Screen::SetSize(1080, c.screenHeight);
    // The safe area starts at y = 40, yet the bottom offset must not change: only the heights
    // count.
    engine::Screen::SetSafeArea(engine::Rect(0, 40, 1080, c.safeHeight));
    engine::GameObject* object = engine::GameObject::CreateWith<engine::RectTransform>("Top", scene.canvas);
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    // Offsets other than zero show that the shift is added to the existing layout; -40 becomes -77
    // in the second case.
    rect->SetOffsetMin({10, 20});
    rect->SetOffsetMax({-30, -40});
    object->AddComponent<SafeArea>();
    harness.Step();
    EXPECT_FLOAT_EQ(rect->offsetMin().x, 10);
    EXPECT_FLOAT_EQ(rect->offsetMin().y, 20);
    EXPECT_FLOAT_EQ(rect->offsetMax().x, -30);
    EXPECT_FLOAT_EQ(rect->offsetMax().y, -40 - c.topDown);
    // A second step would shift the edge again if the fitting ran every frame.
    harness.Step();
    EXPECT_FLOAT_EQ(rect->offsetMax().y, -40 - c.topDown) << "fitted once";
    engine::Object::DestroyImmediate(object);
  }
}

}  // namespace
}  // namespace game
