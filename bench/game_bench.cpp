// One frame of the game scene while a dial level is in play (the safe on its table, the HUD, the
// queue of visitors behind the level camera): with the null renderer (aim: under 0.3 ms) and
// with the GL renderer at 1080 x 1920 (when a display can be had), against the 16.7 ms of a
// 60 fps frame.
#include "app/RegisterTypes.h"
#include "game/dev/PlayerHands.h"
#include "game/locks/LockDial.h"
#include "game/save/CurrencyController.h"
#include "game/save/GameArchives.h"
#include "game/scene/GameScene.h"
#include "game/scene/MapControl.h"
#include "game/ui/HomePanel.h"

#include "engine/core/SceneManager.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/Screen.h"
#include "engine/testing/Harness.h"
#include "tests/engine/render/XvfbDisplay.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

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
  game::GameArchives::Reset();
  engine::testing::Harness harness;
  engine::NullRenderer renderer;
  engine::RenderSystem system(renderer);
  if (!StartDialLevel(harness)) {
    state.SkipWithError("the dial level never started");
    return;
  }
  for (auto _ : state) harness.Step();
  state.counters["meshes"] = renderer.lastFrame().meshes;
  state.counters["target_ms"] = 0.3;
}
BENCHMARK(BM_GameSceneDialLevelNullRenderer)->Unit(benchmark::kMillisecond);

void BM_GameSceneDialLevelGl1080x1920(benchmark::State& state) {
  std::unique_ptr<engine::testing::XvfbDisplay> display;
  if (std::getenv("DISPLAY") == nullptr) display = std::make_unique<engine::testing::XvfbDisplay>();
  game::GameArchives::Reset();
  engine::testing::Harness harness;
  engine::WindowOptions options;
  options.hidden = true;
  options.vsync = false;
  options.width = 1080;
  options.height = 1920;
  std::unique_ptr<engine::Window> window = engine::Window::Open(options);
  std::unique_ptr<engine::GlRenderer> renderer = window ? engine::GlRenderer::Create(window.get()) : nullptr;
  if (!renderer) {
    state.SkipWithError("no display or no OpenGL 3.3 core context");
    return;
  }
  engine::Screen::SetSize(1080, 1920);
  {
    engine::RenderSystem system(*renderer);
    if (!StartDialLevel(harness)) {
      state.SkipWithError("the dial level never started");
      return;
    }
    for (auto _ : state) {
      harness.Step();
      renderer->Finish();
    }
  }
  state.counters["budget_ms"] = 16.7;
  renderer.reset();
  window.reset();
}
BENCHMARK(BM_GameSceneDialLevelGl1080x1920)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace
