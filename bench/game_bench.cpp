// One frame of the game scene while a dial level is in play (the safe on its table, the HUD, the
// queue of visitors behind the level camera): with the null renderer (aim: under 0.3 ms) and
// with the GL renderer at 1080 x 1920 (when a display can be had), against the 16.7 ms of a
// 60 fps frame. And one frame of the home screen with the shop holding 30 visitors, with the
// null renderer and with the GL renderer at 540 x 960 (its CPU column, the main thread's time,
// aims under 1 ms). The null-renderer frames report the meshes and triangles drawn, the home
// screen's included.
#include "SceneFrames.h"

#include "app/RegisterTypes.h"
#include "game/dev/PlayerHands.h"
#include "game/exhibition/Character.h"
#include "game/exhibition/CharacterControl.h"
#include "game/flow/GameScene.h"
#include "game/interface/HomePanel.h"
#include "game/locks/LockDial.h"
#include "game/scene/MapControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

namespace {

// Boots the game to its home screen, ready to start a level; false when it never came.
bool ReachHome(engine::testing::Harness& harness) {
  app::RegisterAllTypes();
  engine::SceneManager::LoadScene("Boot");
  const auto home = [] {
    game::GameScene* scene = game::GameScene::Instance();
    return scene != nullptr && scene->b_CanStartGame && scene->sHomePanel &&
           game::PlayerHands::ButtonPoint(scene->sHomePanel->btn_start.get()).has_value();
  };
  return harness.StepUntil(home, 30);
}

// The home screen with the shop's queue joined by copies of its visitors up to 30 in all, each
// beside a place of the queue, so that all of them stand where the shop camera looks.
bool ShopWithThirtyVisitors(engine::testing::Harness& harness) {
  constexpr std::size_t kVisitors = 30;
  if (!ReachHome(harness)) return false;
  game::CharacterControl* queue = game::GameScene::Instance()->sCharacterControl.get();
  if (queue == nullptr || queue->lis_Character.empty() || queue->lis_Point.empty()) return false;
  const engine::GameObject& model = *queue->lis_Character.front().sCharacter->gameObject();
  const std::size_t places = queue->lis_Point.size();
  for (std::size_t i = queue->lis_Character.size(); i < kVisitors; ++i) {
    engine::GameObject* copy = engine::Object::Instantiate(model, model.transform()->parent());
    const float row = static_cast<float>(i / places + 1);
    const engine::Vector3 place = queue->lis_Point[i % places]->transform()->position();
    copy->transform()->SetPosition(place + engine::Vector3(0.55f * row, 0.0f, 0.45f * row));
  }
  harness.StepFor(2);
  return true;
}

// Boots the game and starts the first level from the home screen; false when it never came.
bool StartDialLevel(engine::testing::Harness& harness) {
  if (!ReachHome(harness)) return false;
  game::PlayerHands hands(harness.input());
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

// The home screen as a fresh save opens it, for what it draws (meshes and triangles).
void BM_HomeScreenNullRenderer(benchmark::State& state) {
  bench::NullRendererFrames(state, ReachHome, "the home screen", 0.1);
}
BENCHMARK(BM_HomeScreenNullRenderer)->Unit(benchmark::kMillisecond);

void BM_ShopThirtyVisitorsNullRenderer(benchmark::State& state) {
  bench::NullRendererFrames(state, ShopWithThirtyVisitors, "the shop with 30 visitors", 1.0);
}
BENCHMARK(BM_ShopThirtyVisitorsNullRenderer)->Unit(benchmark::kMillisecond);

void BM_ShopThirtyVisitorsGl540x960(benchmark::State& state) {
  bench::GlFrames(state, 540, 960, ShopWithThirtyVisitors, "the shop with 30 visitors");
}
BENCHMARK(BM_ShopThirtyVisitorsGl540x960)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace
