/*
 * Drives the collection panel and its guide through templates in a test data folder, with taps at
 * screen points standing in for the player. The fixture registers the types and puts that folder
 * ahead of the default resource roots before a test opens anything through PanelManager. What an
 * item shows comes from one stored preference, so tests write that key first, open the panel, step
 * the harness and then read the item's objects. Closing takes time or happens on a later step, so
 * tests watch the object through a Ref rather than through the panel pointer.
 */
#include "game/interface/CollectGuidePanel.h"
#include "game/interface/CollectionGPItem.h"
#include "game/interface/CollectionPanel.h"
#include "game/interface/CollectionTypes.h"
#include "game/interface/HomePanel.h"

#include "tests/game/ui/UiFrameworkScene.h"

#include "game/ui/PanelManager.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace game {
namespace {

// Screen points of the test templates' buttons (the canvas is the screen, 1080 x 1920).
constexpr float kCentreX = 540;
constexpr float kCentreY = 960;

class CollectionPanelTest : public ::testing::Test {
 protected:
  CollectionPanelTest() {
    RegisterCollectionTypes();
    // The test folder is searched before the default roots, so the template paths resolve to the
    // test's layouts, whose buttons sit at the points tapped below.
    engine::Resources::PrependRoot(CURIO_SOURCE_DIR "/tests/game/interface/collection_data");
  }
  // The roots are shared by the whole process, so they are put back here; otherwise later tests
  // would load these templates too.
  ~CollectionPanelTest() override { engine::Resources::UseDefaultRoots(); }

  CollectionPanel* OpenCollection() {
    return PanelManager::Instance()->Create<CollectionPanel>(CollectionPanel::kTemplatePath, scene.canvas, {},
                                                             PanelManager::OpenType::Animated, 1.0f);
  }

  CollectGuidePanel* OpenGuide() {
    return PanelManager::Instance()->Create<CollectGuidePanel>(CollectGuidePanel::kTemplatePath, scene.canvas);
  }

  // Finds an item by its child name, so level 2 looks up "Item2". A missing child gives nullptr.
  static CollectionGPItem* Item(CollectionPanel* panel, int level) {
    engine::Transform* item = panel->transform()->Find("Item" + std::to_string(level));
    return item ? item->gameObject()->GetComponent<CollectionGPItem>() : nullptr;
  }

  // The extra frames let the press be handled and any object it destroys disappear before the test
  // looks.
  void TapAndSettle(float x, float y) {
    harness.Tap(x, y);
    harness.StepFrames(3);
  }

  // The harness is declared before the scene, so it is built first and destroyed last; the scene
  // lives entirely inside its lifetime.
  engine::testing::Harness harness;
  testing::UiFrameworkScene scene;
};

TEST_F(CollectionPanelTest, ItemsShowTheirIconUpToTheUnlockedLockLevelAndTheCoverAbove) {
  struct Case {
    std::optional<int> stored;  // "UnClock-LockLevel"; none: never written
    std::vector<bool> iconShownForLevel0To3;
  };
  // An item shows its icon when its level is at most the stored value: with 2 stored, levels 0 to
  // 2 show and 3 is covered. A key that was never written behaves like 1, which differs from a
  // stored 0, where only level 0 shows.
  const std::vector<Case> cases = {
      {std::nullopt, {true, true, false, false}},
      {1, {true, true, false, false}},
      {2, {true, true, true, false}},
      {3, {true, true, true, true}},
      {0, {true, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? "stored " + std::to_string(*c.stored) : std::string("never stored"));
    if (c.stored) {
      engine::PlayerPrefs::SetInt(CollectionGPItem::kUnlockedLockLevelKey, *c.stored);
    } else {
      // Deleting the key is what makes this case differ from a stored number; a value already
      // there would hide the default.
      engine::PlayerPrefs::DeleteKey(CollectionGPItem::kUnlockedLockLevelKey);
    }
    CollectionPanel* panel = OpenCollection();
    ASSERT_NE(panel, nullptr);
    harness.Step();
    for (int level = 0; level <= 3; ++level) {
      CollectionGPItem* item = Item(panel, level);
      ASSERT_NE(item, nullptr);
      const bool shown = c.iconShownForLevel0To3[level];
      EXPECT_EQ(item->img_ItemIcon->gameObject()->activeSelf(), shown) << "level " << level;
      // Icon and cover are checked as opposites, so an item with both or neither visible fails.
      EXPECT_EQ(item->g_Mask->activeSelf(), !shown) << "level " << level;
    }
    // The panel goes before the next case opens its own, since items take their state from the
    // preference at opening.
    panel->DirectDestroy();
    harness.Step();
  }
}

TEST_F(CollectionPanelTest, AnUnlockWhileOpenShowsOnlyTheNextTimeThePanelOpens) {
  engine::PlayerPrefs::SetInt(CollectionGPItem::kUnlockedLockLevelKey, 1);
  CollectionPanel* panel = OpenCollection();
  harness.Step();
  engine::PlayerPrefs::SetInt(CollectionGPItem::kUnlockedLockLevelKey, 2);
  // Several frames pass after the write to prove that an open panel does not poll the preference.
  harness.StepFrames(3);
  EXPECT_TRUE(Item(panel, 2)->g_Mask->activeSelf());
  panel->DirectDestroy();
  harness.Step();
  // A new panel reads the preference again, so level 2, covered under the old value 1, is now
  // uncovered.
  panel = OpenCollection();
  harness.Step();
  EXPECT_FALSE(Item(panel, 2)->g_Mask->activeSelf());
}

TEST_F(CollectionPanelTest, PressingAnItemPlaysItsClickState) {
  CollectionPanel* panel = OpenCollection();
  harness.Step();
  TapAndSettle(kCentreX, kCentreY - 300);  // Item3
  EXPECT_TRUE(Item(panel, 3)->an_Animator->GetCurrentAnimatorStateInfo().IsName(CollectionGPItem::kClickState));
  // A neighbouring item is checked as well, to show that the click state belongs to the pressed
  // item and not to the whole panel.
  EXPECT_FALSE(Item(panel, 2)->an_Animator->GetCurrentAnimatorStateInfo().IsName(CollectionGPItem::kClickState));
}

TEST_F(CollectionPanelTest, TheOpeningClipPlaysTheBookSound) {
  OpenCollection();
  // The sound comes from the opening clip, so the clip needs time to run before the plays are
  // counted.
  harness.StepFor(0.6);
  EXPECT_EQ(scene.PlaysOf("BookOpen").size(), 1u);
}

TEST_F(CollectionPanelTest, TheCloseButtonStartsTheClosingClipThenTellsTheOpenerAndThePanelGoes) {
  CollectionPanel* panel = OpenCollection();
  harness.StepFor(0.6);
  // The Ref turns false once the object is destroyed, while the raw panel pointer would be left
  // dangling.
  engine::Ref<engine::GameObject> object(panel->gameObject());
  std::vector<bool> closingWhenTold;
  // The animator flag is sampled inside the callback, which proves the order: "close" is already
  // set when the subscriber hears of the press. One entry in the vector also means it was told
  // once.
  panel->ED_OnClickClose.Subscribe([&] { closingWhenTold.push_back(panel->mAnimator->GetBool("close")); });
  TapAndSettle(kCentreX, kCentreY - 600);  // btn_close
  EXPECT_EQ(closingWhenTold, std::vector<bool>{true});
  // The panel outlives the press while its closing clip runs, so its end is awaited for up to two
  // seconds instead of checked at once.
  EXPECT_TRUE(harness.StepUntil([&] { return !object; }, 2.0));
}

TEST_F(CollectionPanelTest, TheHomePanelsLockButtonOpensThisPanel) {
  ASSERT_TRUE(HomePanel::s_OpenCollectionPanel);
  ASSERT_TRUE(HomePanel::s_OpenCollectionPanel(nullptr, scene.canvas));
  // A newly opened panel becomes the last child of the canvas, which is how it is found without a
  // returned pointer.
  engine::Transform* opened = scene.canvas->GetChild(scene.canvas->childCount() - 1);
  EXPECT_NE(opened->gameObject()->GetComponent<CollectionPanel>(), nullptr);
}

TEST_F(CollectionPanelTest, TheGuidePassesItsPressOnOnceAndGoes) {
  CollectGuidePanel* guide = OpenGuide();
  ASSERT_NE(guide, nullptr);
  harness.Step();
  engine::Ref<engine::GameObject> object(guide->gameObject());
  int kept = 0;
  guide->ED_OnClick.Subscribe([&] { ++kept; });
  TapAndSettle(kCentreX, kCentreY);
  EXPECT_EQ(kept, 1);
  EXPECT_FALSE(object);
  // The same point is tapped again after the guide has gone; a count still at 1 shows that nothing
  // there passes the press on.
  TapAndSettle(kCentreX, kCentreY);
  EXPECT_EQ(kept, 1);
}

TEST_F(CollectionPanelTest, ASecondCloseOfTheGuideBeforeItIsGoneRaisesNothing) {
  CollectGuidePanel* guide = OpenGuide();
  harness.Step();
  int kept = 0;
  guide->ED_OnClick.Subscribe([&] { ++kept; });
  guide->Close();
  // No step runs between the two calls, so the guide object still exists for the second one.
  guide->Close();
  EXPECT_EQ(kept, 1);
  // The first close also leaves the event without subscribers.
  EXPECT_TRUE(guide->ED_OnClick.empty());
}

// Closing must not depend on somebody listening: the guide is pressed with an empty event and
// still has to disappear.
TEST_F(CollectionPanelTest, AGuideWithoutSubscribersStillGoes) {
  CollectGuidePanel* guide = OpenGuide();
  harness.Step();
  engine::Ref<engine::GameObject> object(guide->gameObject());
  TapAndSettle(kCentreX, kCentreY);
  EXPECT_FALSE(object);
}

}  // namespace
}  // namespace game
