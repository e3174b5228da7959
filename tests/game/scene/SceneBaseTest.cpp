/*
 * Checks that creating a scene controller brings the service singletons and the archive to life,
 * and that mode components hear enter, update and exit as frames pass. Tests attach a TestScene to
 * a new object, add modes to it, ask for a switch and then step the harness, because a switch is
 * observed only after a frame has run. Both logging modes write to one vector owned by the
 * fixture, so a test can compare the whole exchange, across modes, as a single ordered list.
 */
#include "game/save/GameArchives.h"
#include "game/scene/SceneBase.h"
#include "game/scene/SceneModeProxy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

struct TestScene : SceneBase {};

// A mode that writes what it hears, prefixed with its name and the controller it belongs to.
template <const char* Name>
struct LoggingMode : SceneModeProxy<TestScene> {
  // The tests expect this text as the name of the object carrying the mode and as the LastState
  // that the following mode reads.
  static constexpr const char* kModeName = Name;
  void Initialize() override {
    SceneModeProxy::Initialize();
    log->push_back(std::string(Name) + " initialised");
  }
  void OnModeEnter(Kiv::LiteFSMState& s) override {
    SceneModeProxy::OnModeEnter(s);
    log->push_back(std::string(Name) + " enter from " + s.LastState);
  }
  void OnModeUpdate(Kiv::LiteFSMState& s) override { log->push_back(std::string(Name) + " update " + std::to_string(s.LoopTimes)); }
  void OnModeExit(Kiv::LiteFSMState& s) override {
    SceneModeProxy::OnModeExit(s);
    log->push_back(std::string(Name) + " exit");
  }
  // A static of a template exists once per Name, so HomeMode and LevelMode hold separate pointers
  // and the fixture has to set both.
  static inline std::vector<std::string>* log = nullptr;
};

// Named arrays are needed here because a string literal cannot be a template argument of pointer
// type.
constexpr char kHome[] = "HomeMode";
constexpr char kLevel[] = "LevelMode";
using HomeMode = LoggingMode<kHome>;
using LevelMode = LoggingMode<kLevel>;

class SceneBaseTest : public ::testing::Test {
 protected:
  SceneBaseTest() {
    HomeMode::log = &log;
    LevelMode::log = &log;
  }

  std::vector<std::string> ServiceNames() const {
    std::vector<std::string> names;
    for (engine::GameObject* object : services->GetRootGameObjects()) names.push_back(object->name());
    return names;
  }

  engine::testing::Harness harness;
  // Null until a test assigns it; ServiceNames dereferences it, so the assignment has to come
  // first.
  engine::Scene* services = nullptr;
  std::vector<std::string> log;
};

TEST_F(SceneBaseTest, AControllerMakesTheServicesAndTheArchiveExistInOrderBeforeItsSceneRuns) {
  int archiveStarts = 0;
  // Subscribed before the controller exists, so that a call raised while it is being created is
  // counted.
  const engine::DelegateToken token = GameArchives::Run().ShowBannerNoRemoteRequested.Subscribe([&](bool) { ++archiveStarts; });
  EXPECT_EQ(harness.Find("(singleton) PoolManager"), nullptr);
  auto* controller = engine::GameObject::Create("Controller")->AddComponent<TestScene>();
  ASSERT_NE(harness.Find("(singleton) PoolManager"), nullptr);
  services = harness.Find("(singleton) PoolManager")->scene();
  EXPECT_THAT(ServiceNames(), IsSupersetOf({"(singleton) PoolManager", "(singleton) TimerManager",
                                            "(singleton) PanelManager", "(singleton) AdsManager"}));
  // The superset check ignores order and allows extra objects; this pass keeps just the prefixed
  // names, so it also fixes their order and rules out a fifth singleton.
  std::vector<std::string> order;
  for (const std::string& name : ServiceNames()) {
    if (name.starts_with("(singleton) ")) order.push_back(name);
  }
  EXPECT_THAT(order, ElementsAre("(singleton) PoolManager", "(singleton) TimerManager", "(singleton) PanelManager",
                                 "(singleton) AdsManager"));
  EXPECT_EQ(archiveStarts, 1) << "the archive loads the save on first use";
  engine::GameObject::Create("Second")->AddComponent<TestScene>();
  EXPECT_EQ(archiveStarts, 1) << "once per run";
  EXPECT_EQ(controller->mSceneModeFSM.CurState(), nullptr) << "no mode until one is asked for";
  // The lambda refers to the local archiveStarts, so it must be removed before the test returns.
  GameArchives::Run().ShowBannerNoRemoteRequested.Unsubscribe(token);
}

TEST_F(SceneBaseTest, ModeComponentsHearTheirModeThroughTheFrames) {
  auto* controller = engine::GameObject::Create("Controller")->AddComponent<TestScene>();
  HomeMode* home = controller->AddSceneModeProxy<HomeMode, TestScene>();
  LevelMode* level = controller->AddSceneModeProxy<LevelMode, TestScene>();
  EXPECT_EQ(home->Main, controller);
  EXPECT_EQ(home->gameObject()->name(), "HomeMode");
  EXPECT_FALSE(home->IsRunning);
  controller->SwitchSceneMode<HomeMode>();
  harness.Step();
  EXPECT_TRUE(home->IsRunning);
  harness.Step();
  controller->SwitchSceneMode<LevelMode>();
  harness.Step();
  EXPECT_FALSE(home->IsRunning);
  EXPECT_TRUE(level->IsRunning);
  // The first step enters HomeMode, the second updates it with LoopTimes 1, and the third exits it
  // and enters LevelMode. The frame that enters a mode logs no update.
  EXPECT_THAT(log, ElementsAre("HomeMode initialised", "LevelMode initialised", "HomeMode enter from None",
                               "HomeMode update 1", "HomeMode exit", "LevelMode enter from HomeMode"));
}

TEST_F(SceneBaseTest, AModeWhoseObjectIsGoneHearsNothing) {
  auto* controller = engine::GameObject::Create("Controller")->AddComponent<TestScene>();
  HomeMode* home = controller->AddSceneModeProxy<HomeMode, TestScene>();
  controller->AddSceneModeProxy<LevelMode, TestScene>();
  controller->SwitchSceneMode<HomeMode>();
  harness.Step();
  engine::Object::Destroy(home->gameObject());
  // Gives the destruction a frame to take effect; clearing the log afterwards leaves only what the
  // switch causes.
  harness.Step();
  log.clear();
  controller->SwitchSceneMode<LevelMode>();
  harness.StepFrames(2);
  // No exit line from HomeMode appears, yet LevelMode still learns that it came from there.
  EXPECT_THAT(log, ElementsAre("LevelMode enter from HomeMode", "LevelMode update 1"));
}

}  // namespace
}  // namespace game
