// One frame of the exhibition hall with every treasure of the table on display (labels over each
// exhibit, a bubble over each area, the camera before the first area): with the null renderer
// (aim: under 0.1 ms) and with the GL renderer at 540 x 960 (when a display can be had), against
// the 16.7 ms of a 60 fps frame. The same hall with 10, 30 and 100 visitors walking, null
// renderer (aim: under 0.15 ms with 30), shows what each visitor costs.
#include "SceneFrames.h"

#include "app/RegisterTypes.h"
#include "game/awards/AwardControl.h"
#include "game/exhibition/ExhibitionCharachterControl.h"
#include "game/flow/GameScene.h"
#include "game/save/GameArchives.h"
#include "game/startup/AwardTemplate.h"
#include "game/startup/LoadingScene.h"

#include "engine/core/SceneManager.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

namespace {

// Boots the game, takes every treasure (seen before, so no tour), opens the hall and lets it
// settle; false when it never came.
bool OpenFullHall(engine::testing::Harness& harness) {
  app::RegisterAllTypes();
  engine::SceneManager::LoadScene("Boot");
  const auto home = [] { return game::GameScene::Instance() != nullptr && !game::LoadingScene::Loading(); };
  if (!harness.StepUntil(home, 30)) return false;
  for (const auto& [key, row] : game::AwardTemplate::Dic()) {
    game::GameArchives::UnlockModel(*row, 0);
    engine::PlayerPrefs::SetInt("An-" + row->AwardModel, 1);
  }
  harness.StepFor(1);
  game::LoadingScene::GotoScene("ExhibitionScene", "LoadingScene");
  if (!harness.StepUntil([] { return game::AwardControl::Instance() != nullptr && !game::LoadingScene::Loading(); }, 30)) {
    return false;
  }
  harness.StepFor(3);
  return true;
}

void BM_HallAllExhibitsNullRenderer(benchmark::State& state) {
  bench::NullRendererFrames(state, OpenFullHall, "the hall", 0.1);
}
BENCHMARK(BM_HallAllExhibitsNullRenderer)->Unit(benchmark::kMillisecond);

void BM_HallAllExhibitsGl540x960(benchmark::State& state) {
  bench::GlFrames(state, 540, 960, OpenFullHall, "the hall");
}
// The full hall with its own spawner stopped and `visitors` sent in at an even pace, so that they
// walk spread along the hall.
void BM_HallVisitorsNullRenderer(benchmark::State& state) {
  const int visitors = static_cast<int>(state.range(0));
  game::ExhibitionCharachterControl* control = nullptr;
  const auto start = [&](engine::testing::Harness& harness) {
    if (!OpenFullHall(harness) || (control = game::ExhibitionCharachterControl::Instance()) == nullptr) return false;
    control->StopAllRoutines();
    // As many arrivals as visitors, spread over about a walk's length; those who finished
    // meanwhile are replaced between the timed frames.
    for (int i = 0; i < visitors; ++i) {
      control->InstantiateCharacter();
      harness.StepFor(70.0 / visitors);
    }
    return true;
  };
  const auto keep = [&] {
    while (static_cast<int>(control->lis_Character.size()) < visitors) control->InstantiateCharacter();
  };
  bench::NullRendererFrames(state, start, "the hall with its visitors", 0.15, keep);
  state.counters["visitors"] = visitors;
}
BENCHMARK(BM_HallVisitorsNullRenderer)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_HallAllExhibitsGl540x960)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

}  // namespace
