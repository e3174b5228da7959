/*
 * Runs the home screen on its shipped template: level and experience display, folding settings
 * group, promotion card, exhibition and collection buttons, pending level-ups and the delivery of
 * a treasure. Tests put saved data and preferences in place first, then create the panel and step
 * the harness, because the panel reads its state when it starts. Input is given as taps at fixed
 * screen points, so a group or card has to finish moving before its buttons are pressed. Level-ups
 * leave the panel through a static hook, which the delivery fixture fills with a recorder.
 */
#include "game/interface/HomePanel.h"

#include "tests/game/ui/UiFrameworkScene.h"

#include "game/interface/CollectionPanel.h"
#include "game/interface/CollectionTypes.h"
#include "game/interface/HomeTypes.h"
#include "game/interface/SettingsSwitchButton.h"
#include "game/platform/KivMoreGame.h"
#include "game/platform/KivMoreGameView.h"
#include "game/save/GameArchives.h"
#include "game/sound/KivUtils.h"
#include "game/startup/ConfigManager.h"
#include "game/startup/ExpTemplate.h"
#include "game/startup/LoadingScene.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Precondition.h"
#include "engine/resources/Resources.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/UrlOpener.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Sprite.h"
#include "tests/support/TestGif.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

// Screen points of the shipped template's buttons (the canvas is the 1080 x 1920 screen, y up).
constexpr float kSettingX = 230, kSettingY = 1658;
// The three switches share this x; their heights are in the case table because they depend on the
// group being unfolded.
constexpr float kSwitchX = 230;
constexpr float kExhibitionX = 910, kExhibitionY = 200;
constexpr float kLockX = 170, kLockY = 200;
constexpr float kOpenScreenX = 540, kOpenScreenY = 1100;
// The card's Play button, in the card's slot right of the unfolded settings.
constexpr float kMoreGamePlayX = 740, kMoreGamePlayY = 1336;

// A level table of the test's own: level 2 runs from 100 to 180 experience.
constexpr const char* kLevels =
    "1%^%1%^%0%^%100%^%Icon_Lock_1%^%%-%"
    "2%^%2%^%100%^%180%^%Icon_LevelGift%^%%-%"
    "24%^%24%^%180%^%300%^%Icon_LevelGift%^%%-%"
    "25%^%25%^%300%^%400%^%Icon_LevelGift%^%%-%"
    "26%^%26%^%400%^%500%^%Icon_LevelGift%^%";

// Base fixture for the home screen tests: it registers the panel's types and loads the
// configuration before a panel is created.
class HomePanelTest : public ::testing::Test {
 protected:
  HomePanelTest() {
    RegisterHomeTypes();
    ConfigManager::Initialize();
  }
  ~HomePanelTest() override {
    // The hook is static and may hold a lambda that captured the fixture, so it is cleared before
    // a later test could call into a destroyed object.
    HomePanel::s_OpenLevelUpPanel = nullptr;
  }

  // Creates the panel without stepping, so a caller can still act before the panel starts. The
  // delivery test needs that gap; the others mostly use OpenAndStart.
  HomePanel* Open() {
    HomePanel* panel = PanelManager::Instance()->Create<HomePanel>("UI/Prefabs/HomePanel", scene.canvas);
    EXPECT_NE(panel, nullptr);
    return panel;
  }

  /// Opens the panel and lets it start.
  HomePanel* OpenAndStart() {
    HomePanel* panel = Open();
    harness.Step();
    return panel;
  }

  void TapAndSettle(float x, float y) {
    harness.Tap(x, y);
    harness.StepFrames(2);
  }

  // The callers step the harness afterwards so that the old panel is gone before the next one
  // opens.
  static void Close(HomePanel* panel) { engine::Object::Destroy(panel->gameObject()); }

  // Looks a component up by its path below the panel, such as "s_BtnGroup/BtnMusic"; an unknown
  // path gives nullptr.
  template <class T>
  static T* Child(HomePanel* panel, const std::string& path) {
    engine::Transform* found = panel->transform()->Find(path);
    return found ? found->gameObject()->GetComponent<T>() : nullptr;
  }

  engine::testing::Harness harness;
  testing::UiFrameworkScene scene;
};

TEST_F(HomePanelTest, ShowsTheLevelAndTheExperienceWithinItUpToLevel24) {
  struct Case {
    int exp;
    std::string level;
    bool expShown;
    std::string expText;
    float progress;
  };
  // Level 2 runs from 100 to 180, so 130 experience shows 130 - 100 = 30 of 80, a progress of
  // 0.375. At 299 the player is still in level 24 (180 to 300) with 119 of 120; one point more
  // reaches level 25, where the experience text is hidden.
  const std::vector<Case> cases = {
      {130, "2", true, "30/80", 0.375f},
      {0, "1", true, "0/100", 0.0f},
      {299, "24", true, "119/120", 119.0f / 120},
      {300, "25", false, "", 0.0f},
      {450, "26", false, "", 1.0f},
  };
  // The table is replaced before a panel opens, so the expected numbers depend on kLevels and not
  // on the shipped levels.
  ExpTemplate::SetSerializeCsv(kLevels);
  for (const Case& c : cases) {
    SCOPED_TRACE("experience " + std::to_string(c.exp));
    // Reset comes before the write, so a case starts from fresh saved data and not from what the
    // previous panel left.
    GameArchives::Reset();
    GameArchives::Run().PlayerExp = c.exp;
    HomePanel* panel = OpenAndStart();
    EXPECT_EQ(panel->tx_Level->text(), c.level);
    EXPECT_EQ(panel->tx_Exp->gameObject()->activeSelf(), c.expShown);
    if (c.expShown) {
      EXPECT_EQ(panel->tx_Exp->text(), c.expText);
      EXPECT_NEAR(panel->slider_exp->Value, c.progress, 1e-5);
    }
    Close(panel);
    harness.Step();
  }
}

TEST_F(HomePanelTest, TheSettingsButtonFoldsTheGroupOutAndBackIn) {
  struct Case {
    std::string name;
    std::vector<double> gapsAfterPresses;  // seconds stepped after each press
    float spacing;
    bool open;
  };
  // The end state follows the number of presses, odd for open and even for closed. A gap of 0.05
  // seconds lands in the middle of the running fold, so those rows show that a press can reverse
  // it and the spacing still ends exactly on its target.
  const std::vector<Case> cases = {
      {"one press", {0.5}, HomePanel::kGroupOpenSpacing, true},
      {"two quick presses", {0.05, 0.5}, HomePanel::kGroupClosedSpacing, false},
      {"two slow presses", {0.5, 0.5}, HomePanel::kGroupClosedSpacing, false},
      {"three quick presses", {0.05, 0.05, 0.5}, HomePanel::kGroupOpenSpacing, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HomePanel* panel = OpenAndStart();
    EXPECT_FALSE(panel->b_IsOpen);
    EXPECT_FLOAT_EQ(panel->s_BtnGroup->spacing(), HomePanel::kGroupClosedSpacing) << "folded at start";
    for (double gap : c.gapsAfterPresses) {
      harness.Tap(kSettingX, kSettingY);
      // The last gap in each row is 0.5 seconds, longer than the fold, so the spacing read below
      // is the final one.
      harness.StepFor(gap);
    }
    EXPECT_EQ(panel->b_IsOpen, c.open);
    EXPECT_FLOAT_EQ(panel->s_BtnGroup->spacing(), c.spacing);
    Close(panel);
    harness.Step();
  }
}

TEST_F(HomePanelTest, TheFoldTakesAThirdOfASecond) {
  HomePanel* panel = OpenAndStart();
  harness.Tap(kSettingX, kSettingY);
  // After 0.15 seconds the fold must be strictly between its ends, which rules out a jump; after
  // 0.35 in total, just over a third of a second, it must have arrived.
  harness.StepFor(0.15);
  const float midway = panel->s_BtnGroup->spacing();
  EXPECT_GT(midway, HomePanel::kGroupClosedSpacing);
  EXPECT_LT(midway, HomePanel::kGroupOpenSpacing);
  harness.StepFor(0.2);
  EXPECT_FLOAT_EQ(panel->s_BtnGroup->spacing(), HomePanel::kGroupOpenSpacing);
}

TEST_F(HomePanelTest, EachSettingsButtonFlipsItsSwitchAndShowsItsCaptionAndFace) {
  struct Case {
    std::string button;
    float y;  // screen height of the button with the group unfolded
    // These functions return true when the effect is off, despite their names, so the field is
    // named for what the value means.
    std::function<bool()> switchOff;
    std::string onCaption, offCaption;
    std::string onFace, offFace;
  };
  const std::vector<Case> cases = {
      {"BtnMusic", 1544, KivUtils::IsOpenMusicEffect, "Music: On", "Music: Off", "UI/Icon:switch_music_on",
       "UI/Icon:switch_music_off"},
      {"BtnSound", 1430, KivUtils::IsOpenSoundEffect, "Sound: On", "Sound: Off", "UI/Icon:switch_sound_on",
       "UI/Icon:switch_sound_off"},
      {"BtnVibrate", 1316, KivUtils::IsOpenVibrateEffect, "Vibration: On", "Vibration: Off",
       "UI/Icon:switch_vibrate_on", "UI/Icon:switch_vibrate_off"},
  };
  HomePanel* panel = OpenAndStart();
  TapAndSettle(kSettingX, kSettingY);
  // The switches reach the tabled heights only when the group is fully unfolded; tapping during
  // the fold would miss them.
  harness.StepFor(0.4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    auto* button = Child<SettingsSwitchButton>(panel, "s_BtnGroup/" + c.button);
    ASSERT_NE(button, nullptr);
    const auto onFace = engine::Resources::Load<engine::Sprite>(c.onFace);
    const auto offFace = engine::Resources::Load<engine::Sprite>(c.offFace);
    ASSERT_FALSE(c.switchOff()) << "on by default";
    EXPECT_EQ(button->tx_Text->text(), c.onCaption);
    EXPECT_EQ(button->img_Image->sprite(), onFace);
    // The first tap turns the switch off and the second turns it on again, so both directions are
    // covered and each button ends in its default state.
    for (bool off : {true, false}) {
      TapAndSettle(kSwitchX, c.y);
      EXPECT_EQ(c.switchOff(), off);
      EXPECT_EQ(button->tx_Text->text(), off ? c.offCaption : c.onCaption);
      EXPECT_EQ(button->img_Image->sprite(), off ? offFace : onFace);
    }
  }
}

TEST_F(HomePanelTest, TheUnfoldedSettingsShowTheMoreGamesCardOnceOneIsReady) {
  curio_test::TestHttpServer server;
  server.Serve("gifs/a.gif", curio_test::TestGif::Animation());
  const nlohmann::json entry{{"name", "Alpha"},
                             {"title", "A game"},
                             {"buttonText", "Play"},
                             {"gif", server.Url("gifs/a.gif")},
                             {"gifFileName", "a.gif"},
                             {"url", "https://store.example.com/a"},
                             {"priority", 1}};
  // The path has to match the one the promotion client requests below the host given to SetHost.
  server.Serve("android_googleplay/com.kivora.curiovault/moregame.json",
               nlohmann::json{{"info", nlohmann::json::array({entry})}}.dump());
  std::vector<std::string> opened;
  // The handler records the address in place of opening it. It captures a local vector by
  // reference, so it has to be removed before the test ends.
  engine::UrlOpener::SetHandler([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  HomePanel* panel = OpenAndStart();
  KivMoreGame* promo = KivMoreGame::Instance();
  promo->SetHost(server.base());
  promo->Fetch();

  // The first unfolding comes before the fetch has finished, so no card may appear.
  TapAndSettle(kSettingX, kSettingY);
  EXPECT_EQ(KivMoreGameView::LastMoreGameView(), nullptr) << "no card before a GIF is ready";
  // Folding the group again makes the next press an unfolding one, which is when the card is
  // created.
  TapAndSettle(kSettingX, kSettingY);
  // The download runs in real time, so each pass sleeps for a millisecond while game time barely
  // moves: 5000 passes wait at least five real seconds but add only 0.5 seconds of game time. The
  // limit keeps a failed fetch from hanging the test.
  for (int i = 0; i < 5000 && promo->mCurrentState != KivMoreGame::MoreGameState::fetchsucceed; ++i) {
    harness.Step(0.0001);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(promo->mCurrentState, KivMoreGame::MoreGameState::fetchsucceed);

  TapAndSettle(kSettingX, kSettingY);
  KivMoreGameView* card = KivMoreGameView::LastMoreGameView();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->transform()->parent(), panel->tran_MoreGame.get());
  // The card's slot moves with the unfolding settings, so the Play button is at its tapped point
  // only after the fold has ended.
  harness.StepFor(0.5);
  TapAndSettle(kMoreGamePlayX, kMoreGamePlayY);
  // Comparing the whole vector checks both the address and that it was opened once.
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.com/a"});

  TapAndSettle(kSettingX, kSettingY);
  EXPECT_EQ(KivMoreGameView::LastMoreGameView(), nullptr) << "folding the settings takes the card away";
  EXPECT_EQ(panel->tran_MoreGame->childCount(), 0);
  engine::UrlOpener::SetHandler(nullptr);
}

TEST_F(HomePanelTest, ASwitchSetBeforeTheButtonStartsIsShownAtOnce) {
  // True means off here, and it is set before the panel exists, so the caption has to be right
  // from the button's start and not only after a press.
  KivUtils::SetIsOpenVibrateEffect(true);
  HomePanel* panel = OpenAndStart();
  EXPECT_EQ(Child<SettingsSwitchButton>(panel, "s_BtnGroup/BtnVibrate")->tx_Text->text(), "Vibration: Off");
}

TEST_F(HomePanelTest, TheExhibitionButtonAndItsGuideFollowTheFirstTreasureAndTheFirstVisit) {
  struct Case {
    int shopping;           // "GA-Shoping"
    int clickedExhibition;  // "GA-ClickExhibition"
    bool exhibitionShown;
    bool guideShown;
  };
  // The exhibition button needs a first treasure; the guide needs that and no earlier visit. The
  // row {0, 1} shows that a recorded visit alone brings up neither.
  const std::vector<Case> cases = {
      {0, 0, false, false},
      {0, 1, false, false},
      {1, 0, true, true},
      {1, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "shopping " << c.shopping << ", visited " << c.clickedExhibition);
    engine::PlayerPrefs::SetInt("GA-Shoping", c.shopping);
    engine::PlayerPrefs::SetInt("GA-ClickExhibition", c.clickedExhibition);
    HomePanel* panel = OpenAndStart();
    EXPECT_EQ(panel->btn_exhibition->gameObject()->activeSelf(), c.exhibitionShown);
    EXPECT_EQ(panel->go_Guide->activeSelf(), c.guideShown);
    Close(panel);
    harness.Step();
  }
}

TEST_F(HomePanelTest, TheGuidesButtonIsUsedOnceAndGoesToTheHall) {
  // The visit key is left unwritten, so the guide is up and takes the tap, which both records the
  // visit and starts loading the hall.
  engine::PlayerPrefs::SetInt("GA-Shoping", 1);
  OpenAndStart();
  TapAndSettle(kExhibitionX, kExhibitionY);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("GA-ClickExhibition"), 1);
  EXPECT_TRUE(LoadingScene::Loading());
  EXPECT_EQ(LoadingScene::NextScene(), "ExhibitionScene");
}

TEST_F(HomePanelTest, TheExhibitionButtonGoesToTheHallThroughTheLoadingScene) {
  engine::PlayerPrefs::SetInt("GA-Shoping", 1);
  // With the visit already recorded the guide is hidden, so the same screen point now reaches the
  // exhibition button itself.
  engine::PlayerPrefs::SetInt("GA-ClickExhibition", 1);
  HomePanel* panel = OpenAndStart();
  TapAndSettle(kExhibitionX, kExhibitionY);
  EXPECT_TRUE(panel->sParticleSystem->isPlaying());
  EXPECT_TRUE(LoadingScene::Loading());
  EXPECT_EQ(LoadingScene::NextScene(), "ExhibitionScene");
}

TEST_F(HomePanelTest, ATouchOnTheHomeScreenAsksForTheNextLevelButTheOtherButtonsDoNot) {
  HomePanel* panel = OpenAndStart();
  int starts = 0;
  panel->ED_OnTouchDown.Subscribe([&] { ++starts; });
  // The settings button lies on the home screen too, so its press must not also count as a touch
  // on the screen behind it.
  TapAndSettle(kSettingX, kSettingY);
  EXPECT_EQ(starts, 0);
  TapAndSettle(kOpenScreenX, kOpenScreenY);
  EXPECT_EQ(starts, 1);
}

TEST_F(HomePanelTest, TheLockButtonReportsTheCollectionOpeningAndClosing) {
  // This root is added here and not in the fixture, so the other tests keep using the default
  // templates.
  engine::Resources::PrependRoot(CURIO_SOURCE_DIR "/tests/game/interface/home_data");
  RegisterCollectionTypes();
  HomePanel* panel = OpenAndStart();
  std::vector<bool> reports;
  // The event carries true when the collection opens and false when it has closed, and the vector
  // keeps the order.
  panel->ED_OnClickLock.Subscribe([&](bool open) { reports.push_back(open); });
  TapAndSettle(kLockX, kLockY);
  ASSERT_EQ(reports, std::vector<bool>{true});
  engine::Transform* top = scene.canvas->GetChild(scene.canvas->childCount() - 1);
  auto* collection = top->gameObject()->GetComponent<CollectionPanel>();
  ASSERT_NE(collection, nullptr);
  // The close handler is called directly, so this test does not depend on where the close button
  // lies.
  collection->OnClickClose();
  // The closing report is awaited for 1.5 seconds because the collection plays a closing clip
  // first.
  harness.StepFor(1.5);
  EXPECT_EQ(reports, (std::vector<bool>{true, false}));
  // The root added above is removed again, since this fixture's destructor does not restore the
  // roots.
  engine::Resources::UseDefaultRoots();
}

TEST_F(HomePanelTest, APendingLevelUpWithoutALevelUpPanelInstalledIsAFailedCheck) {
  HomePanel::s_OpenLevelUpPanel = nullptr;
  GameArchives::SetUpLevelExpTemp("2");
  {
    // In this mode a failed check is logged and execution goes on, so the message can be read from
    // the log. The braces end the scope, which brings the fatal mode back for the death test
    // below.
    const engine::Precondition::ModeScope lenient(false);
    EXPECT_NE(OpenAndStart(), nullptr);
    EXPECT_TRUE(harness.LogContains("a level-up to 2 is pending; install the level-up panel"));
  }
  // In this style the child process runs the test again from its beginning, so it sets up its own
  // pending level-up instead of inheriting a copy of the running engine and its threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(OpenAndStart(), "a level-up to 2 is pending; install the level-up panel");
}

// Adds a recorder for level-up panels, so tests can tell whether one was asked for and when,
// without a real panel.
class HomePanelDeliveryTest : public HomePanelTest {
 protected:
  HomePanelDeliveryTest() {
    HomePanel::s_OpenLevelUpPanel = [this](engine::Transform*, const GameArchives::ExpRow& row) {
      // An empty row is recorded as -1, so a request without level data fails the comparison
      // instead of being dereferenced.
      levelUps.push_back(row ? row->Level : -1);
    };
  }

  /// A treasure standing in the middle of the screen.
  engine::GameObject* Treasure() {
    engine::GameObject* treasure = engine::GameObject::CreateWith<engine::RectTransform>("Treasure", scene.canvas);
    // Placed away from the collection point, so the flight has a distance to cover.
    treasure->transform()->SetPosition(engine::Vector3(540, 960, 0));
    return treasure;
  }

  /// The levels of the level-up panels asked for, in order.
  std::vector<int> levelUps;
};

// With no delivery running there is nothing to wait for, so the panel asks for the level-up during
// its first step.
TEST_F(HomePanelDeliveryTest, APendingLevelUpOpensAtStartWithoutADelivery) {
  GameArchives::SetUpLevelExpTemp("2");
  OpenAndStart();
  ASSERT_EQ(levelUps.size(), 1u);
  EXPECT_EQ(levelUps[0], 2);
}

TEST_F(HomePanelDeliveryTest, TheDeliveryShrinksTheTreasureFliesItInAndOnlyThenShowsThePendingLevelUp) {
  GameArchives::SetUpLevelExpTemp("2");
  // The panel is created but not yet started, so the delivery is already under way when its start
  // code meets the pending level-up. With OpenAndStart the level-up would open at once, as in the
  // test above.
  HomePanel* panel = Open();
  engine::GameObject* treasure = Treasure();
  panel->FlyAwardModel(treasure);
  harness.Step();
  EXPECT_TRUE(panel->b_FlyAwark);
  EXPECT_FALSE(panel->mCanvasGroup->blocksRaycasts()) << "no input during the delivery";
  EXPECT_TRUE(levelUps.empty()) << "the level-up waits for the delivery";

  // At this point the shrinking is complete and the flight is still going: the treasure's scale is
  // zero, the first sound has played and the arrival sound has not.
  harness.StepFor(0.65);
  EXPECT_EQ(treasure->transform()->localScale(), engine::Vector3::zero());
  EXPECT_EQ(scene.PlaysOf("Collecting").size(), 1u);
  EXPECT_TRUE(scene.PlaysOf("Collected").empty());

  // The flag falling marks the arrival. Sound, input, level-up and particles are checked right
  // after it because they belong to that moment.
  EXPECT_TRUE(harness.StepUntil([&] { return !panel->b_FlyAwark; }, 1.0));
  EXPECT_EQ(scene.PlaysOf("Collected").size(), 1u);
  EXPECT_TRUE(panel->mCanvasGroup->blocksRaycasts());
  ASSERT_EQ(levelUps.size(), 1u);
  EXPECT_EQ(levelUps[0], 2);
  EXPECT_TRUE(panel->sParticleSystem->isPlaying());
  // A parked count of 1 means the sparkle has been handed back to its pool.
  EXPECT_EQ(PoolManager::Instance()->ParkedCount("Delivery_2"), 1u) << "the sparkle goes back on arrival";

  // The long wait gives a second, later return the chance to happen; it would show as a higher
  // count.
  harness.StepFor(6);
  EXPECT_EQ(PoolManager::Instance()->ParkedCount("Delivery_2"), 1u) << "and only once";
}

TEST_F(HomePanelDeliveryTest, ATreasureTakenAwayDuringTheDeliveryStillGivesTheInputBack) {
  HomePanel* panel = OpenAndStart();
  engine::GameObject* treasure = Treasure();
  panel->FlyAwardModel(treasure);
  harness.Step();
  // The treasure vanishes after the delivery has begun, so the remaining steps have to cope with a
  // missing object. If they stopped there, blocksRaycasts would stay false and the screen would
  // take no more input.
  engine::Object::Destroy(treasure);
  EXPECT_TRUE(harness.StepUntil([&] { return !panel->b_FlyAwark; }, 2.0));
  EXPECT_TRUE(panel->mCanvasGroup->blocksRaycasts());
}

}  // namespace
}  // namespace game
