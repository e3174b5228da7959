/*
 * Requests popup tips and follows the tip object through its hidden delay, its animation and its
 * removal. PopupTips either creates the tip under the scene's tips parent or reuses the current
 * one, replacing the text and starting the delay again. The animator stays in NoState during the
 * delay and moves to popuptips when the tip opens, so the state name tells the tests which phase
 * it is in.
 */
#include "game/ui/PopupTipsPanel.h"

#include "UiFrameworkScene.h"

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The helpers look up the current tip on every call. Apart from Tip() itself they need one to
// exist, so they cannot be used once the animation has removed it.
class PopupTipsPanelTest : public ::testing::Test {
 protected:
  std::string State() const { return Tip()->mAnimator->GetCurrentAnimatorStateInfo().name; }
  PopupTipsPanel* Tip() const { return PopupTipsPanel::Current(); }
  std::string Text() const { return Tip()->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->text(); }
  float Alpha() const { return Tip()->GetComponent<engine::CanvasGroup>()->alpha(); }

  engine::testing::Harness harness;
  // Declared after the harness so that the engine is set up before the scene is built and outlives
  // it.
  testing::UiFrameworkScene scene;
};

TEST_F(PopupTipsPanelTest, ASecondTipWithinTheDelayReplacesTheTextAndRestartsTheDelay) {
  // Runs at 60 and 30 frames per second to show that the delay depends on time and not on the
  // number of frames.
  for (double dt : {1.0 / 60, 1.0 / 30}) {
    SCOPED_TRACE(dt);
    PopupTipsPanel::PopupTips("Not enough gold");
    harness.StepFor(0.2, dt);
    PopupTipsPanel::PopupTips("Come back later");
    ASSERT_NE(Tip(), nullptr);
    EXPECT_EQ(scene.tipsParent->childCount(), 1) << "one tip at a time";
    EXPECT_EQ(Text(), "Come back later");

    // This is 0.65 s after the first request but only 0.45 s after the second. The tip opens by
    // 0.55 s after the second, so a delay still counted from the first would already have opened
    // it here.
    harness.StepFor(0.45, dt);
    EXPECT_EQ(State(), "NoState") << "not yet open 0.45 s after the second request";
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    harness.StepFor(0.1, dt);
    EXPECT_EQ(State(), "popuptips");

    harness.StepFor(0.5, dt);
    EXPECT_GT(Alpha(), 0.9f) << "shown";
    engine::Ref<engine::GameObject> object(Tip()->gameObject());
    harness.StepFor(2.0, dt);
    EXPECT_FALSE(object) << "the end of the animation removes the tip";
    EXPECT_EQ(Tip(), nullptr);
    EXPECT_EQ(scene.tipsParent->childCount(), 0);
  }
}

TEST_F(PopupTipsPanelTest, ATipAlreadyShowingRestartsHiddenWithTheNewText) {
  PopupTipsPanel::PopupTips("first");
  harness.StepFor(1.0);
  ASSERT_EQ(State(), "popuptips");
  engine::Ref<engine::GameObject> object(Tip()->gameObject());

  PopupTipsPanel::PopupTips("second");
  harness.Step();
  EXPECT_EQ(Tip()->gameObject(), object.get()) << "the same tip object is reused";
  EXPECT_EQ(State(), "NoState");
  EXPECT_EQ(Text(), "second");
  // The first showing would have ended 2.6 s after the first request; the restarted one lives on.
  harness.StepFor(2.0);
  EXPECT_TRUE(object);
  EXPECT_EQ(State(), "popuptips");
  // Now 3 s after the second request, past the 2.6 s that a showing lasts.
  harness.StepFor(1.0);
  EXPECT_FALSE(object);
}

TEST_F(PopupTipsPanelTest, WithoutTheTipsParentNothingIsShown) {
  // Destroyed immediately, because no frame passes before the request on the next line.
  engine::Object::DestroyImmediate(scene.tipsParent->gameObject());
  PopupTipsPanel::PopupTips("lost");
  harness.Step();
  EXPECT_EQ(Tip(), nullptr);
  EXPECT_TRUE(harness.LogContains("TipsParent"));
}

}  // namespace
}  // namespace game
