/*
 * Exercises two star views against animator controllers loaded from resources: a bar whose markers
 * lose and regain stars, and a display that shows a count, pops stars up and fades images. The
 * helpers build each view under the HUD canvas, and a test then calls the view, steps frames and
 * reads back animator parameters or states. Parameters can be read straight after a call, while
 * state names are read after at least one frame. Tables of cases share one harness, so each case
 * destroys its view and steps once more before the next begins.
 */
#include "game/scene/StarControl.h"
#include "game/scene/StarSliderControl.h"

#include "HudScene.h"

#include "game/platform/KivApplication.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

class StarDisplayTest : public ::testing::Test {
 protected:
  // The flag is global and one test turns it on, so it is put back here, where it also happens
  // after a failed assertion.
  ~StarDisplayTest() override { KivApplication::s_DevMode = false; }

  engine::Animator* MakeAnimator(const std::string& name, const std::string& controller, engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetController(engine::Resources::Load<engine::AnimatorController>(controller));
    return animator;
  }

  /// A bar with three markers, holding stars.
  StarSliderControl* MakeBar(int stars) {
    engine::GameObject* bar = engine::GameObject::CreateWith<engine::RectTransform>("Bar", scene.canvas);
    auto* control = bar->AddComponent<StarSliderControl>();
    for (int i = 1; i <= 3; ++i) {
      // Appended in the order one to three, which is the order States reads them in.
      control->mLis_An_Star.emplace_back(MakeAnimator("Star" + std::to_string(i), "Anims/Hud/Star", bar->transform()));
    }
    control->i_StartStarCount = stars;
    return control;
  }

  /// The result panel's star display, created as its template would be.
  StarControl* MakeDisplay(bool startShow = true) {
    engine::GameObject* object = engine::GameObject::CreateWith<engine::RectTransform>("Stars", scene.canvas);
    // Kept inactive until the animator, its controller and StartShow are in place, so that
    // activation finds them all set.
    object->SetActive(false);
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetController(engine::Resources::Load<engine::AnimatorController>("Anims/Hud/StarDisplay"));
    auto* display = object->AddComponent<StarControl>();
    display->StartShow = startShow;
    object->SetActive(true);
    return display;
  }

  static std::string States(StarSliderControl* bar) {
    std::string states;
    for (const auto& marker : bar->mLis_An_Star) {
      // Any state other than Lost counts as held, including one a marker is only passing through,
      // so frames must be stepped before reading.
      states += marker->GetCurrentAnimatorStateInfo().IsName("Lost") ? '-' : '*';
    }
    return states;
  }

  // Declared before scene, so it is constructed first and destroyed last.
  engine::testing::Harness harness;
  testing::HudScene scene;
};

TEST_F(StarDisplayTest, MarkersLoseTheHighestStarAndGainTheLowestWithinTheirCount) {
  struct Case {
    const char* name;
    int startStars;
    std::function<void(StarSliderControl*)> act;
    int stars;
    std::string markers;  // '*' held, '-' lost: stars one, two, three
  };
  const std::vector<Case> cases = {
      {"lose one", 3, [](StarSliderControl* b) { b->LoseOneStar(); }, 2, "**-"},
      {"lose all and more", 3,
       [](StarSliderControl* b) {
         // Five losses against three stars: the count goes 3, 2, 1, 0 and the last two calls leave
         // it at 0.
         for (int i = 0; i < 5; ++i) b->LoseOneStar();
       },
       0, "---"},
      {"gain back the third", 3,
       [](StarSliderControl* b) {
         b->LoseOneStar();
         b->GetOneStar();
       },
       3, "***"},
      {"gain at full does nothing", 3, [](StarSliderControl* b) { b->GetOneStar(); }, 3, "***"},
      {"gain from none", 0,
       [](StarSliderControl* b) {
         // The count is already 0, so these change nothing, and the gain that follows lights the
         // first marker.
         for (int i = 0; i < 3; ++i) b->LoseOneStar();
         b->GetOneStar();
       },
       1, "*--"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StarSliderControl* bar = MakeBar(c.startStars);
    if (c.startStars == 0) {
      // Markers of a bar that starts empty show lost stars first.
      for (const auto& marker : bar->mLis_An_Star) marker->SetTrigger(StarSliderControl::kLoseTrigger);
      harness.Step();
    }
    c.act(bar);
    // Several frames, because a marker that is lost and regained in one call has more than one
    // trigger to work through before its state settles.
    harness.StepFrames(4);
    EXPECT_EQ(bar->i_StartStarCount, c.stars);
    EXPECT_EQ(States(bar), c.markers);
    engine::Object::Destroy(bar->gameObject());
    harness.Step();
  }
}

TEST_F(StarDisplayTest, TheDisplayShowsOrHidesItselfWhenCreated) {
  EXPECT_TRUE(MakeDisplay(true)->gameObject()->activeSelf());
  // MakeDisplay ends by activating the object, so an inactive one here means the display turned
  // itself off during that call, without a frame being run.
  EXPECT_FALSE(MakeDisplay(false)->gameObject()->activeSelf());
}

TEST_F(StarDisplayTest, SetStarCountAndResetDriveTheAnimator) {
  StarControl* display = MakeDisplay();
  display->SetStarCount(2);
  // No frame has run yet: the count reaches the animator parameter within the call itself.
  EXPECT_EQ(display->MainAnimator->GetInteger(StarControl::kStarCountParameter), 2);
  display->PopupStarCount(3);
  // Called before any frame, so it has to undo the 3 that the popup has just written to the other
  // parameter.
  display->ResetStar();
  harness.Step();
  EXPECT_EQ(display->MainAnimator->GetInteger(StarControl::kStarParameter), 0);
  EXPECT_TRUE(display->MainAnimator->GetCurrentAnimatorStateInfo().IsName(StarControl::kNoStarState));
}

TEST_F(StarDisplayTest, TheStarCountAlsoArrivesAsAMessageAndNonNumbersAreRefused) {
  StarControl* display = MakeDisplay();
  EXPECT_TRUE(display->gameObject()->SendMessageNow("SetStarCount", "2"));
  EXPECT_EQ(display->MainAnimator->GetInteger(StarControl::kStarCountParameter), 2);
  // The text begins with a valid digit but is refused as a whole: the parameter stays at 2 and the
  // text appears in the log.
  display->gameObject()->SendMessageNow("SetStarCount", "3 stars");
  EXPECT_EQ(display->MainAnimator->GetInteger(StarControl::kStarCountParameter), 2);
  EXPECT_TRUE(harness.LogContains("3 stars"));
}

TEST_F(StarDisplayTest, PopupNeverLowersTheStarsAndRestartsOnlyForTheFirst) {
  struct Case {
    int before, count, after;
    // Whether the animator stands in kNoStarState one frame after the popup.
    bool restarted;
  };
  // The result is the larger of before and count: star 3 with popup 1 stays 3, and star 1 with
  // popup 2 becomes 2. Only going from 0 to 1 restarts; a jump from 0 to 3 does not.
  const std::vector<Case> cases = {
      {0, 1, 1, true}, {0, 3, 3, false}, {1, 2, 2, false}, {2, 2, 2, false}, {3, 1, 3, false}, {0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "star " << c.before << ", popup " << c.count);
    StarControl* display = MakeDisplay();
    display->MainAnimator->SetInteger(StarControl::kStarParameter, c.before);
    display->PopupStarCount(c.count);
    harness.Step();
    EXPECT_EQ(display->MainAnimator->GetInteger(StarControl::kStarParameter), c.after);
    EXPECT_EQ(display->MainAnimator->GetCurrentAnimatorStateInfo().IsName(StarControl::kNoStarState), c.restarted);
    engine::Object::Destroy(display->gameObject());
    harness.Step();
  }
}

TEST_F(StarDisplayTest, FadeInRunsAfterItsDelayAndReplacesAnEarlierFade) {
  StarControl* display = MakeDisplay();
  engine::GameObject* object = engine::GameObject::CreateWith<engine::RectTransform>("Star", display->transform());
  auto* image = object->AddComponent<engine::Image>();
  display->FadeIn(image, 1, 0, 5, 0);
  // Fades from 0 to 1 over one second after a half-second delay. At 0.4 s the alpha is already 0,
  // where the earlier five-second fade would still show about 0.92; at 1.0 s it is halfway, and by
  // 2.0 s it is done.
  display->FadeIn(image, 0, 1, 1, 0.5f);
  harness.StepFor(0.4);
  EXPECT_FLOAT_EQ(image->color().a, 0);
  harness.StepFor(0.6);
  EXPECT_NEAR(image->color().a, 0.5, 0.05);
  harness.StepFor(1);
  EXPECT_FLOAT_EQ(image->color().a, 1);
}

TEST_F(StarDisplayTest, TheDeveloperKeyAddsAStarOnlyInDeveloperMode) {
  struct Case {
    bool devMode;
    int starcount;
  };
  for (const Case& c : {Case{false, 0}, Case{true, 2}}) {
    SCOPED_TRACE(c.devMode ? "developer mode" : "player mode");
    KivApplication::s_DevMode = c.devMode;
    StarControl* display = MakeDisplay();
    harness.Step();
    harness.TapKey("u");
    // Each tap gets its own frame, so that two presses count as two stars.
    harness.Step();
    harness.TapKey("u");
    harness.Step();
    EXPECT_EQ(display->starcount, c.starcount);
    // The field and the animator parameter have to agree, both when the key is ignored and when it
    // counts.
    EXPECT_EQ(display->MainAnimator->GetInteger(StarControl::kStarCountParameter), c.starcount);
    engine::Object::Destroy(display->gameObject());
    harness.Step();
  }
}

}  // namespace
}  // namespace game
