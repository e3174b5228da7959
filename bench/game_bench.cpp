// One frame of the game scene while a dial level is in play (the safe on its table, the HUD, the
// queue of visitors behind the level camera): with the null renderer (aim: under 0.3 ms) and
// with the GL renderer at 1080 x 1920 (when a display can be had), against the 16.7 ms of a
// 60 fps frame.
#include "SceneFrames.h"

#include "app/RegisterTypes.h"
#include "game/dev/PlayerHands.h"
#include "game/locks/LockDial.h"
#include "game/save/CurrencyController.h"
#include "game/save/GameArchives.h"
#include "game/scene/GameScene.h"
#include "game/scene/MapControl.h"
#include "game/ui/HomePanel.h"

#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

namespace {

// Boots the game and starts the first level from the home screen; false when it never came.
bool StartDialLevel(engine::testing::Harness& harness) {
  app::RegisterAllTypes();
  game::CurrencyController::Reload();
  engine::SceneManager::LoadScene("Boot");
  game::PlayerHands hands(harness.input());
  const auto home = [] {
    game::GameScene* scene = game::GameScene::Instance();
    return scene != nullptr && scene->b_CanStartGame && scene->sHomePanel &&
           game::PlayerHands::ButtonPoint(scene->sHomePanel->btn_start.get()).has_value();
  };
  if (!harness.StepUntil(home, 30)) return false;
  hands.TapButton(game::GameScene::Instance()->sHomePanel->btn_start.get());
  return harness.StepUntil(
      [] {
        game::MapControl* map = game::GameScene::Instance()->sMapControl.get();
        return map != nullptr && map->b_Guide && map->i_CameraNum > 0;
      },
      30);
}

void BM_GameSceneDialLevelNullRenderer(benchmark::State& state) {
  bench::NullRendererFrames(state, StartDialLevel, "the dial level", 0.3);
}
BENCHMARK(BM_GameSceneDialLevelNullRenderer)->Unit(benchmark::kMillisecond);

void BM_GameSceneDialLevelGl1080x1920(benchmark::State& state) {
  bench::GlFrames(state, 1080, 1920, StartDialLevel, "the dial level");
}
BENCHMARK(BM_GameSceneDialLevelGl1080x1920)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace
