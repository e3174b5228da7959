// The application object as the engine starts it from the first scene: the switch through the
// loading overlay, focus changes, and the online-earnings switch.
#include "app/RegisterTypes.h"

#include "game/application/GameApplication.h"
#include "game/numbers/LargeNumberController.h"
#include "game/save/CurrencyController.h"
#include "game/save/GameArchives.h"
#include "game/startup/GameSetting.h"
#include "game/startup/LoadingScene.h"
#include "game/ui/TimerManager.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/RemoteSettings.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The harness is held by pointer so that a test can replace the whole engine between its cases.
class GameApplicationTest : public ::testing::Test {
 protected:
  GameApplicationTest() { Fresh(); }
  ~GameApplicationTest() override {
    // StartupScene is static and outlives the engine. Tests that empty it would otherwise keep the
    // next one from leaving the Boot scene.
    GameApplication::StartupScene = "GameScene";
  }

  // A new engine on a new save, as a fresh start of the game.
  void Fresh() {
    // The old engine is destroyed before the new one is built. Assigning the new harness directly
    // would construct it while the old one was still alive.
    running.reset();
    app::RegisterAllTypes();
    running = std::make_unique<engine::testing::Harness>();
  }

  std::string ActiveScene() const { return engine::SceneManager::GetActiveScene()->name(); }

  // Waits for both conditions, since the game scene can be active while the overlay is still
  // fading. Returns false when that takes more than 5 s.
  bool Boot() {
    engine::SceneManager::LoadScene("Boot");
    return harness().StepUntil([this] { return ActiveScene() == "GameScene" && !LoadingScene::Loading(); }, 5);
  }

  engine::testing::Harness& harness() { return *running; }

  std::unique_ptr<engine::testing::Harness> running;
};

TEST_F(GameApplicationTest, BootFadesThroughTheBlankSceneIntoTheGameScene) {
  ASSERT_TRUE(Boot());
  EXPECT_TRUE(harness().LogContains("Loading Blank Scene: release resources."));
  EXPECT_EQ(harness().Find("LoadingOverlay"), nullptr) << "the overlay is gone";
  EXPECT_NE(harness().Find("__kivapplication__"), nullptr) << "the application object survives the loads";
  EXPECT_NE(harness().Find("UICanva/Canvas_Top/TipsParent"), nullptr);
  // The instance and the object found by name must be the same component, so the loads left no
  // second application in its place.
  EXPECT_EQ(GameApplication::Instance(), harness().Find("__kivapplication__")->GetComponent<GameApplication>());
}

TEST_F(GameApplicationTest, ASecondSwitchInTheSameFrameIsDropped) {
  // With no start-up scene the application starts no switch of its own, so the two requests below
  // are the only ones.
  GameApplication::StartupScene = "";
  engine::SceneManager::LoadScene("Boot");
  harness().Step();
  EXPECT_EQ(ActiveScene(), "Boot") << "an empty start-up scene loads nothing";
  LoadingScene::GotoScene("GameScene", "LoadingScene");
  // No frame is stepped between the two calls, so this one arrives while the first is pending. Had
  // it replaced the first, the blank scene would be active at the end.
  LoadingScene::GotoScene("LoadingBlankScene", "LoadingScene");
  ASSERT_TRUE(harness().StepUntil([] { return !LoadingScene::Loading(); }, 5));
  EXPECT_EQ(ActiveScene(), "GameScene");
}

TEST_F(GameApplicationTest, TheOverlayRunsWhileTheGameIsFrozen) {
  GameApplication::StartupScene = "";
  engine::SceneManager::LoadScene("Boot");
  harness().Step();
  // Game time now stands still, so a fade or wait measured in scaled time would never end and the
  // switch would run into the timeout.
  engine::Time::SetTimeScale(0);
  LoadingScene::GotoScene("GameScene", "LoadingScene");
  EXPECT_TRUE(harness().StepUntil([this] { return ActiveScene() == "GameScene" && !LoadingScene::Loading(); }, 3));
}

TEST_F(GameApplicationTest, FocusFreezesTheGameAndBanksCappedOfflineTime) {
  struct Case {
    int stored;
    double away;
    int expected;
  };
  // With a minimum of 60 s, 30 s away earn nothing and 100 s count in full. In the last case 300 +
  // 100 = 400 is cut to the cap of 360.
  for (const Case& c : {Case{0, 30, 0}, Case{0, 100, 100}, Case{300, 100, 360}}) {
    // Each case boots a new engine on a new save, so time banked by the case before cannot add to
    // this one.
    Fresh();
    ASSERT_TRUE(Boot());
    // Set after start-up: the first login of a save starts it afresh. The cap is the
    // setting's; these cases use its default of 360 s.
    engine::PlayerPrefs::SetInt("outline_earnings_time", c.stored);
    GameSetting::Get().i_MaxEarningsTime_Test = 360;
    GameSetting::Get().i_MinTimeEarnings = 60;
    // Leave once to store the time away from the game.
    harness().SetFocus(false);
    harness().Step();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(harness().LogContains("ClearAllLocalNotifications"));
    EXPECT_TRUE(harness().LogContains("AddLocalNotification: in")) << "the return reminders are handed over";
    EXPECT_TRUE(harness().LogContains("backgroud")) << "leaving is reported";
    // The time away passes on the wall clock only. No frame runs between leaving and returning, as
    // when the platform suspends the game.
    harness().AdvanceWallClock(c.away);
    harness().SetFocus(true);
    harness().Step();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The default of -1 tells a missing key from a stored 0, which is what the first case expects.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("outline_earnings_time", -1), c.expected) << c.stored << " + " << c.away;
  }
}

TEST_F(GameApplicationTest, OnlineEarningsRunOnlyWhenTheRemoteSwitchIsOne) {
  struct Case {
    const char* value;
    bool earns;
  };
  for (const Case& c : {Case{"0", false}, Case{"1", true}}) {
    Fresh();
    // The switch is set after Fresh, so that the new engine does not start without it, and before
    // Boot, so that the application finds it when it starts.
    engine::RemoteSettings::Load(std::nullopt, {std::string("about_outline_Earning_test=") + c.value});
    ASSERT_TRUE(Boot());
    GameArchives::Run().lis_Earnings = LargeNumberController::ToScientificCountForFloat(5);
    const std::string before = CurrencyController::GetTextBalance();
    // At 5 a second, three seconds turn the starting 50 into 65. The extra 0.05 s lets the third
    // payment fall due without reaching a fourth.
    harness().StepFor(3.05);
    EXPECT_EQ(CurrencyController::GetTextBalance(), c.earns ? "65" : before) << "switch " << c.value;
    EXPECT_EQ(before, "50");
  }
}

}  // namespace
}  // namespace game
