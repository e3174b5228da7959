#pragma once
// A fresh player's game, booted from the first scene and played through its screens with
// injected pointer input only.
#include "app/RegisterTypes.h"
#include "game/awards/GoldWinPanel.h"
#include "game/awards/LevelUpPanel.h"
#include "game/awards/WinPanel.h"
#include "game/dev/CubePlayer.h"
#include "game/dev/DialPlayer.h"
#include "game/dev/PasswordPlayer.h"
#include "game/dev/PlayerHands.h"
#include "game/dev/TapPlayer.h"
#include "game/dev/WirePlayer.h"
#include "game/flow/GameScene.h"
#include "game/interface/HomePanel.h"
#include "game/save/CurrencyController.h"
#include "game/save/GameArchives.h"
#include "game/scene/GamePanel.h"
#include "game/scene/MapControl.h"
#include "game/startup/ConfigManager.h"
#include "game/ui/Singleton.h"

#include "engine/core/SceneManager.h"
#include "engine/services/Analytics.h"
#include "engine/services/RemoteSettings.h"
#include "engine/testing/Harness.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

class GamePlay : public ::testing::Test {
 protected:
  /// Game seconds a screen is given to appear.
  static constexpr double kScreenTimeout = 30;

  GamePlay() {
    app::RegisterAllTypes();
    harness = std::make_unique<engine::testing::Harness>();
    hands = std::make_unique<PlayerHands>(harness->input());
    engine::SceneManager::LoadScene("Boot");
  }
  ~GamePlay() override {
    hands.reset();
    harness.reset();
  }

  template <class T>
  static T* Open() {
    for (T* panel : FindLoadedComponents<T>()) {
      if (panel->isActiveAndEnabled()) return panel;
    }
    return nullptr;
  }

  /// Runs frames until the predicate holds; fails the test when the screen never comes.
  void Until(const std::function<bool()>& predicate, const char* what, double timeout = kScreenTimeout) {
    ASSERT_TRUE(harness->StepUntil(predicate, timeout)) << "never came: " << what;
  }

  /// Taps a button once it shows on top; the tap plays in the next frames.
  void Tap(const engine::Ref<engine::Button>& button, const char* what) {
    Until([&] { return PlayerHands::ButtonPoint(button.get()).has_value(); }, what);
    ASSERT_TRUE(hands->TapButton(button.get()));
    harness->StepFrames(3);
  }

  GameScene* Scene() const { return GameScene::Instance(); }

  /// The home screen, ready for the next level.
  HomePanel* Home() {
    HomePanel* home = nullptr;
    Until(
        [&] {
          GameScene* scene = Scene();
          home = scene != nullptr ? scene->sHomePanel.get() : nullptr;
          return home != nullptr && scene->b_CanStartGame && !scene->b_StartGame && !home->b_FlyAwark &&
                 Open<LevelUpPanel>() == nullptr && PlayerHands::ButtonPoint(home->btn_start.get()).has_value();
        },
        "the home screen");
    return home;
  }

  /// Touches the home screen and waits for the visitor's safe.
  MapControl* StartLevel() {
    HomePanel* home = Home();
    if (home == nullptr) return nullptr;
    hands->TapButton(home->btn_start.get());
    MapControl* map = nullptr;
    Until(
        [&] {
          map = Scene()->sMapControl.get();
          return map != nullptr && Scene()->sGamePanel;
        },
        "the level");
    return map;
  }

  /// Works the locks as a player would until the safe has opened; each frame calls watch.
  void OpenSafe(MapControl* map, const std::function<void()>& watch = {}) {
    std::vector<std::unique_ptr<LockPlayer>> players;
    players.push_back(std::make_unique<DialPlayer>());
    players.push_back(std::make_unique<TapPlayer>());
    players.push_back(std::make_unique<PasswordPlayer>());
    players.push_back(std::make_unique<WirePlayer>());
    players.push_back(std::make_unique<CubePlayer>());
    engine::Ref<MapControl> level(map);
    Until(
        [&] {
          if (watch) watch();
          if (!hands->Busy()) {
            for (const auto& player : players) {
              if (player->Play(*hands)) break;
            }
          }
          return !level || level->b_IsGameEnd;
        },
        "the open safe", 180);
  }

  /// Plays one whole level from the home screen to its result panel.
  template <class Panel>
  Panel* PlayLevel() {
    MapControl* map = StartLevel();
    if (map == nullptr) return nullptr;
    OpenSafe(map);
    Panel* panel = nullptr;
    Until([&] { return (panel = Open<Panel>()) != nullptr; }, "the result panel");
    harness->StepFor(4);
    return panel;
  }

  /// Every analytics event of the run, as written.
  std::vector<nlohmann::json> Events(const std::string& name) const {
    std::vector<nlohmann::json> events;
    std::ifstream in(harness->dataDir() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      nlohmann::json event = nlohmann::json::parse(line);
      if (event.at("event") == name) events.push_back(std::move(event));
    }
    return events;
  }

  std::unique_ptr<engine::testing::Harness> harness;
  std::unique_ptr<PlayerHands> hands;
};

}  // namespace game::testing
