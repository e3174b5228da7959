/*
 * Opens and closes panels through PanelManager on a simulated clock and checks the panel, the
 * screen mask and the cover around the moments when they should change. The fixture builds a small
 * canvas tree with both overlays switched off, and a test then creates a widget from a prefab in
 * the test data folder. Time moves only when the harness is stepped, so the usual pattern is one
 * check shortly before a deadline and one shortly after it. A closed panel is destroyed, which is
 * why tests take an engine::Ref to its object before closing and ask that reference, not the raw
 * pointer, whether it still exists.
 */
#include "game/ui/PanelManager.h"

#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/ResourceTypes.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Counts the awake and start hooks so that a test can tell which of them had already run when a
// callback came.
struct TestWidget : EffectWidget {
  int awakeCalls = 0;
  int startCalls = 0;
  void SuperOnAwake() override { ++awakeCalls; }
  void SuperOnStart() override { ++startCalls; }
};

class PanelManagerTest : public ::testing::Test {
 protected:
  // The body runs after the member initializers, so the manager instance already exists when this
  // tree is built. Types are registered first because the prefabs and components below depend on
  // them.
  PanelManagerTest() {
    engine::RegisterResourceTypes();
    engine::RegisterUiTypes();
    engine::RegisterAnimTypes();
    // Puts the test prefabs and clips ahead of the default roots, so a path such as
    // UI/Prefabs/TestPanel is looked up here first.
    engine::Resources::PrependRoot(CURIO_SOURCE_DIR "/tests/game/ui/data");
    engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>("UICanva");
    engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas", root->transform());
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    this->canvas = canvas->transform();
    mask = engine::GameObject::CreateWith<engine::RectTransform>("ScreenMask", canvas->transform());
    // Both overlays start inactive, so finding one active later proves that the manager switched
    // it on.
    mask->SetActive(false);
    cover = engine::GameObject::CreateWith<engine::RectTransform>("CutScreen", canvas->transform());
    cover->AddComponent<engine::CanvasGroup>();
    cover->SetActive(false);
  }
  // The root list is static and would outlive the fixture, so it is reset here to keep the test
  // folder out of later tests.
  ~PanelManagerTest() override { engine::Resources::UseDefaultRoots(); }

  // Fixes the duration at 0.3 s, which is why callers step 0.4 s when they want the transition to
  // be over.
  TestWidget* Open(PanelManager::OpenType type, std::function<void(TestWidget*)> opened = {}) {
    return panels->Create<TestWidget>("UI/Prefabs/TestPanel", canvas, {}, type, 0.3f, engine::Ease::InOutSine, std::move(opened));
  }

  // A panel whose "open" clip lasts 2 s and whose "close" clip lasts 1.5 s.
  TestWidget* OpenAnimated(std::function<void(TestWidget*)> opened = {}) {
    // The duration of 1 s is deliberately shorter than the 2 s clip, so the moment the mask drops
    // shows which of the two set its length.
    return panels->Create<TestWidget>("UI/Prefabs/AnimatedPanel", canvas, {}, PanelManager::OpenType::Animated, 1.0f,
                                      engine::Ease::InOutSine, std::move(opened));
  }
  // Loading by path gives the shared clip asset, so an event left on it after one panel would also
  // be there for the next. Tests expect 0 once an animation has finished.
  static std::size_t ClipEvents(const char* clip) {
    return engine::Resources::Load<engine::AnimationClip>(std::string("Anims/AnimatedPanel/") + clip)->events().size();
  }

  // Must stay the first member: members are initialized in order of declaration, and the
  // initializer of panels already calls PanelManager::Instance().
  engine::testing::Harness harness;
  PanelManager* panels = PanelManager::Instance();
  engine::Transform* canvas = nullptr;
  engine::GameObject* mask = nullptr;
  engine::GameObject* cover = nullptr;
};

TEST_F(PanelManagerTest, CreatePreparesThePanelBeforeItOpensAndReportsWhenOpen) {
  std::vector<std::string> log;
  TestWidget* panel = panels->Create<TestWidget>(
      "UI/Prefabs/TestPanel", canvas, [&](TestWidget* p) { log.push_back("prepare " + std::to_string(p->awakeCalls)); },
      PanelManager::OpenType::FadeIn, 0.3f, engine::Ease::InOutSine, [&](TestWidget*) { log.push_back("opened"); });
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->transform()->parent(), canvas);
  EXPECT_EQ(canvas->GetChild(canvas->childCount() - 1), panel->transform()) << "drawn above its siblings";
  harness.StepFor(0.4);
  EXPECT_EQ(log, (std::vector<std::string>{"prepare 1", "opened"}));
  EXPECT_EQ(panel->startCalls, 1);
  EXPECT_FLOAT_EQ(panel->mCanvasGroup->alpha(), 1.0f);
}

TEST_F(PanelManagerTest, TheScreenMaskNeverShortens) {
  // Two mask requests made back to back, then a time at which the mask must still be up and a time
  // by which it must be down, both in seconds from the requests.
  struct Case {
    float first, second, stillUpAt, downBy;
  };
  // With 0.3 then 0.1 the shorter request must not cut the first, so the mask is up at 0.25 and
  // down by 0.4. With 0.3 then 1.0 the longer one extends it, so it is up at 0.9 and down by 1.1.
  for (const Case& c : {Case{0.3f, 0.1f, 0.25f, 0.4f}, Case{0.3f, 1.0f, 0.9f, 1.1f}}) {
    panels->ShowScreenMaskTime(c.first);
    panels->ShowScreenMaskTime(c.second);
    harness.Step();
    EXPECT_TRUE(mask->activeSelf());
    // The Step above has already used one frame of 1/60 s; subtracting it puts the clock at
    // stillUpAt.
    harness.StepFor(c.stillUpAt - 1.0f / 60);
    EXPECT_TRUE(mask->activeSelf()) << c.first << " then " << c.second;
    harness.StepFor(c.downBy - c.stillUpAt);
    EXPECT_FALSE(mask->activeSelf()) << c.first << " then " << c.second;
  }
}

TEST_F(PanelManagerTest, FadeInRunsWhileTheGameIsFrozenFadeOutDoesNot) {
  bool opened = false;
  TestWidget* panel = Open(PanelManager::OpenType::FadeIn, [&](TestWidget*) { opened = true; });
  // From here game time stands still. The 0.3 s fade still completes within the 0.5 s step, so it
  // must run on unscaled time.
  engine::Time::SetTimeScale(0);
  harness.StepFor(0.5);
  EXPECT_TRUE(opened);
  engine::Ref<engine::GameObject> object(panel->gameObject());
  panels->ClosePanel(panel, PanelManager::CloseType::FadeOutAndDestroy);
  // A full second at time scale 0 leaves the fade-out where it was. Once the scale is 1 again,
  // half a second is enough to finish it and destroy the panel.
  harness.StepFor(1);
  EXPECT_TRUE(object);
  engine::Time::SetTimeScale(1);
  harness.StepFor(0.5);
  EXPECT_FALSE(object);
}

TEST_F(PanelManagerTest, PopupTakesItsOwnTimeWhateverTheDuration) {
  bool opened = false;
  // Asks for 5 s, yet the popup is still opening at 0.15 s and open by 0.25 s, so the duration
  // argument has no effect on this type.
  panels->Create<TestWidget>("UI/Prefabs/TestPanel", canvas, {}, PanelManager::OpenType::Popup, 5.0f,
                             engine::Ease::InOutSine, [&](TestWidget*) { opened = true; });
  harness.StepFor(0.15);
  EXPECT_FALSE(opened);
  harness.StepFor(0.1);
  EXPECT_TRUE(opened);
}

TEST_F(PanelManagerTest, SlidesUseTheCanvasHeightAndCloseDestroys) {
  TestWidget* panel = Open(PanelManager::OpenType::MoveInForUp);
  // Read from the canvas instead of written as a number, because the slide distance follows the
  // canvas size.
  const float height = static_cast<engine::RectTransform*>(canvas)->rect().height;
  EXPECT_GT(height, 0);
  // No frame has passed yet, so Create itself must put the panel at its starting point, one canvas
  // height above its place.
  EXPECT_FLOAT_EQ(panel->transform()->localPosition().y, height);
  harness.StepFor(0.4);
  EXPECT_FLOAT_EQ(panel->transform()->localPosition().y, 0);
  bool closed = false;
  engine::Ref<engine::GameObject> object(panel->gameObject());
  panels->ClosePanel(panel, PanelManager::CloseType::MoveOutToDownAndDestroy, [&] { closed = true; });
  // Checked before any step: raycasts are blocked by ClosePanel itself and not by the first frame
  // of the slide.
  EXPECT_FALSE(panel->mCanvasGroup->blocksRaycasts()) << "input off while it leaves";
  harness.StepFor(0.4);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(object);
}

TEST_F(PanelManagerTest, TheCoverFadesInOverAClosingPanelAndStaysUp) {
  TestWidget* panel = Open(PanelManager::OpenType::None);
  panels->ClosePanel(panel, PanelManager::CloseType::BlankCutScreenDestroy);
  harness.StepFor(0.4);
  EXPECT_TRUE(cover->activeSelf());
  EXPECT_FLOAT_EQ(cover->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
  // Opening with CutScreen takes the cover left up by the close back down, within 0.7 s.
  Open(PanelManager::OpenType::CutScreen);
  harness.StepFor(0.7);
  EXPECT_FALSE(cover->activeSelf());
}

TEST_F(PanelManagerTest, AnAnimatedOpenMasksForItsDurationOrUntilTheClipEndsWhenSomeoneWaits) {
  struct Case {
    bool waits;
    double maskUpAt, maskDownBy;
  };
  // Without a callback the mask follows the 1 s duration, up at 0.9 and down by 1.1, although the
  // clip plays on. With one it stays until the 2 s clip ends, up at 1.9 and down by 2.1.
  for (const Case& c : {Case{false, 0.9, 1.1}, Case{true, 1.9, 2.1}}) {
    int opened = 0;
    TestWidget* seen = nullptr;
    std::function<void(TestWidget*)> callback;
    // Otherwise the callback stays an empty std::function, which is how the manager can tell that
    // nobody waits.
    if (c.waits) {
      callback = [&](TestWidget* p) {
        seen = p;
        ++opened;
      };
    }
    TestWidget* panel = OpenAnimated(callback);
    ASSERT_NE(panel->mAnimator, nullptr);
    harness.StepFor(c.maskUpAt);
    EXPECT_TRUE(mask->activeSelf()) << "waits " << c.waits;
    EXPECT_EQ(opened, 0);
    harness.StepFor(c.maskDownBy - c.maskUpAt);
    EXPECT_FALSE(mask->activeSelf()) << "waits " << c.waits;
    EXPECT_EQ(opened, c.waits ? 1 : 0);
    EXPECT_EQ(seen, c.waits ? panel : nullptr);
    EXPECT_EQ(ClipEvents("open"), 0u) << "the shared clip is clean again";
    // Removes the panel and gives the destruction a frame, so the next case starts without it.
    engine::Object::Destroy(panel->gameObject());
    harness.Step();
  }
}

TEST_F(PanelManagerTest, AnAnimatedCloseCallsBackThenDestroysWhenTheCloseClipEnds) {
  TestWidget* panel = OpenAnimated();
  // Passes both the 1 s mask and the 2 s clip, so a mask seen later belongs to the close.
  harness.StepFor(2.2);
  engine::Ref<engine::GameObject> object(panel->gameObject());
  bool aliveAtCallback = false;
  int closed = 0;
  panels->ClosePanel(panel, PanelManager::CloseType::Animated, [&] {
    ++closed;
    // The reference turns false once the object is destroyed, so this samples whether the panel
    // still exists while the callback runs.
    aliveAtCallback = static_cast<bool>(object);
  }, 1);
  // The close clip lasts 1.5 s and the last argument is 1. At 1.4 s nothing has closed and the
  // mask is still up, so the clip decides; by 1.6 s the callback has run and the panel is gone.
  harness.StepFor(1.4);
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(object);
  EXPECT_TRUE(mask->activeSelf()) << "the mask lasts the clip, not the percent";
  harness.StepFor(0.2);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(aliveAtCallback) << "the callback runs before the panel goes";
  EXPECT_FALSE(object);
  harness.StepFor(0.1);
  EXPECT_FALSE(mask->activeSelf());
  EXPECT_EQ(ClipEvents("close"), 0u);
}

TEST_F(PanelManagerTest, AnAnimatedCloseOfAPanelWithoutAnimatorLeavesItAndMasksForThePercent) {
  TestWidget* panel = Open(PanelManager::OpenType::None);
  engine::Ref<engine::GameObject> object(panel->gameObject());
  bool closed = false;
  // With no clip to end, neither the callback nor the destruction comes. The mask then takes its
  // length from the last argument: 1 means up at 0.9 s and down by 1.1 s.
  panels->ClosePanel(panel, PanelManager::CloseType::Animated, [&] { closed = true; }, 1);
  harness.StepFor(0.9);
  EXPECT_TRUE(mask->activeSelf());
  harness.StepFor(0.2);
  EXPECT_FALSE(mask->activeSelf());
  EXPECT_FALSE(closed);
  EXPECT_TRUE(object);
}

TEST_F(PanelManagerTest, SlidingInFromBelowAndOutUpwards) {
  harness.Step();  // the canvas takes the screen's size, so a stretched panel keeps its place
  bool opened = false;
  TestWidget* panel = Open(PanelManager::OpenType::MoveInForDown, [&](TestWidget*) { opened = true; });
  const float height = static_cast<engine::RectTransform*>(canvas)->rect().height;
  EXPECT_FLOAT_EQ(panel->transform()->localPosition().y, -height);
  // Two thirds of the way through the 0.3 s slide, so the panel must be strictly between its start
  // and its resting place.
  harness.StepFor(0.2);
  EXPECT_FALSE(opened);
  EXPECT_GT(panel->transform()->localPosition().y, -height);
  EXPECT_LT(panel->transform()->localPosition().y, 0);
  harness.StepFor(0.2);
  EXPECT_TRUE(opened);
  EXPECT_FLOAT_EQ(panel->transform()->localPosition().y, 0);

  // Moves the panel off x = 0, since a slide that reset x to 0 would otherwise go unnoticed.
  panel->transform()->SetLocalPosition({25, 0, 0});
  engine::Ref<engine::GameObject> object(panel->gameObject());
  float yAtCallback = 0;
  panels->ClosePanel(panel, PanelManager::CloseType::MoveOutToUpAndDestroy,
                     [&] { yAtCallback = panel->transform()->localPosition().y; });
  EXPECT_FALSE(panel->mCanvasGroup->blocksRaycasts());
  harness.StepFor(0.2);
  EXPECT_TRUE(object);
  EXPECT_FLOAT_EQ(panel->transform()->localPosition().x, 25) << "it keeps its x";
  harness.StepFor(0.2);
  EXPECT_FLOAT_EQ(yAtCallback, height);
  EXPECT_FALSE(object);
}

}  // namespace
}  // namespace game
