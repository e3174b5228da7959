/*
 * Checks how a slider turns Value and MaxValue into the fill of an image, and how TweenAdd moves
 * Value over time. MakeSlider sets the fields before the first frame, and the first harness step
 * then runs the slider's start and draws the bar. A tween lasts the size of the change times
 * TweenSpeed, in seconds per unit of value, and the tests without a speed of their own count on 3.
 */
#include "WidgetScene.h"

#include "game/interface/UISlider.h"

#include "engine/core/EventDelegates.h"

#include <algorithm>

namespace game {
namespace {

class UISliderTest : public testing::WidgetTest {
 protected:
  // Points image at the newest bar, so a test that builds several sliders in a loop reads only the
  // latest one.
  UISlider* MakeSlider(float value, float maxValue, engine::Image::FillMethod method = engine::Image::FillMethod::Horizontal) {
    engine::GameObject* fill = MakeElement("Fill", {0, 0}, {400, 40});
    image = fill->GetComponent<engine::Image>();
    image->SetFillMethod(method);
    auto* slider = MakeElement("Slider", {0, 0}, {400, 40}, false)->AddComponent<UISlider>();
    slider->FillRect = image;
    slider->Value = value;
    slider->MaxValue = maxValue;
    return slider;
  }

  engine::Image* image = nullptr;
};

TEST_F(UISliderTest, TheBarShowsTheValueAgainstTheMaximumAndIsFullBeyondIt) {
  struct Case {
    float value, maxValue, fill;
  };
  // The fill is Value / MaxValue capped at 1: 30 of 60 gives 0.5, while 90 of 60 gives 1 and not
  // 1.5.
  for (const Case& c : std::vector<Case>{{1.5f, 1, 1}, {30, 60, 0.5f}, {0.25f, 1, 0.25f}, {90, 60, 1}, {0, 60, 0}}) {
    SCOPED_TRACE(::testing::PrintToString(c.value) + " of " + ::testing::PrintToString(c.maxValue));
    MakeSlider(c.value, c.maxValue);
    harness.Step();
    EXPECT_FLOAT_EQ(image->fillAmount(), c.fill);
  }
}

TEST_F(UISliderTest, StartMakesAFilledBarKeepingOnlyStraightFillMethods) {
  using Method = engine::Image::FillMethod;
  struct Case {
    Method before, after;
  };
  for (const Case& c : std::vector<Case>{{Method::Horizontal, Method::Horizontal},
                                         {Method::Vertical, Method::Vertical},
                                         {Method::Radial360, Method::Horizontal},
                                         {Method::Radial90, Method::Horizontal}}) {
    SCOPED_TRACE(static_cast<int>(c.before));
    MakeSlider(1, 1, c.before);
    // A wrong fill to begin with, which the first frame has to replace by 1 / 1.
    image->SetFillAmount(0.3f);
    harness.Step();
    EXPECT_EQ(image->type(), engine::Image::Type::Filled);
    EXPECT_EQ(image->fillMethod(), c.after);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
  }
}

TEST_F(UISliderTest, TweenAddMovesLinearlyOverTheChangeTimesTheSpeed) {
  UISlider* slider = MakeSlider(0.75f, 1);
  harness.Step();
  int done = 0;
  slider->TweenAdd(0, [&] { ++done; });
  harness.StepFor(1.125);
  EXPECT_NEAR(slider->Value, 0.375f, 0.01f) << "linear: half way at half time";
  harness.StepFor(1.05);
  EXPECT_GT(slider->Value, 0.0f) << "0.75 x 3 s = 2.25 s: not there at 2.175 s";
  EXPECT_EQ(done, 0);
  // Brings the total to 2.325 s, just past the 2.25 s the tween takes.
  harness.StepFor(0.15);
  EXPECT_FLOAT_EQ(slider->Value, 0);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0);
}

TEST_F(UISliderTest, ASecondTweenReplacesTheFirstWhoseCallbackNeverRuns) {
  UISlider* slider = MakeSlider(0.75f, 1);
  harness.Step();
  int first = 0, second = 0;
  slider->TweenAdd(0, [&] { ++first; });
  harness.StepFor(0.75);
  const float reached = slider->Value;
  slider->TweenAdd(1, [&] { ++second; });
  // The remaining change at 3 s per unit, plus some slack: from 0.5 this is 0.5 x 3 + 0.1 = 1.6 s.
  harness.StepFor((1 - reached) * 3 + 0.1);
  EXPECT_FLOAT_EQ(slider->Value, 1);
  EXPECT_EQ(second, 1);
  // Longer than the whole first tween, so a survivor would have moved the value or run its
  // callback by now.
  harness.StepFor(3);
  EXPECT_EQ(first, 0);
  EXPECT_FLOAT_EQ(slider->Value, 1) << "the first tween moves no more";
}

TEST_F(UISliderTest, AStepThatWouldMoveTheValueBackIsDropped) {
  UISlider* slider = MakeSlider(0, 60);
  slider->TweenSpeed = 0.1f;  // 6 s for 60 units
  harness.Step();
  slider->TweenAdd(60);
  harness.StepFor(1);
  // The tween has only reached about 10 by now and gets to 40 after 4 s, so the value should hold
  // for about 3 s and then climb.
  slider->Value = 40;  // set directly, ahead of the tween
  std::vector<float> seen;
  // The frame limit ends the loop if the value never arrives.
  while (seen.size() < 600 && slider->Value < 60) {
    harness.Step();
    seen.push_back(slider->Value);
  }
  ASSERT_FALSE(seen.empty());
  EXPECT_FLOAT_EQ(seen.front(), 40) << "the tween does not pull the value back";
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_FLOAT_EQ(slider->Value, 60);
}

TEST_F(UISliderTest, TweenAddRaisesAnEventCallback) {
  UISlider* slider = MakeSlider(0, 1);
  harness.Step();
  int raised = 0;
  engine::ED_Void done;
  done.Subscribe([&] { ++raised; });
  slider->TweenAdd(0.1f, done);
  // 0.1 units at 3 s each take 0.3 s, so 0.4 s is enough.
  harness.StepFor(0.4);
  EXPECT_EQ(raised, 1);
  EXPECT_FLOAT_EQ(slider->Value, 0.1f);
}

}  // namespace
}  // namespace game
