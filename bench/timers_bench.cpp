// The timer service advancing 1,000 repeating timers in a frame where none is due, and in one
// where all are.
#include "game/ui/TimerManager.h"

#include "engine/core/Application.h"

#include <benchmark/benchmark.h>

namespace {

void AdvanceTimers(benchmark::State& state, float period) {
  engine::Application app;
  game::TimerManager* timers = game::TimerManager::Instance();
  int fired = 0;
  for (int i = 0; i < 1000; ++i) timers->DoTime(period, period, [&fired] { ++fired; });
  for (auto _ : state) {
    app.Frame(1.0 / 60);
    benchmark::DoNotOptimize(fired);
  }
}

void BM_AdvanceThousandTimersNoneDue(benchmark::State& state) { AdvanceTimers(state, 1e6f); }
void BM_AdvanceThousandTimersAllDue(benchmark::State& state) { AdvanceTimers(state, 1.0f / 120); }
BENCHMARK(BM_AdvanceThousandTimersNoneDue)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AdvanceThousandTimersAllDue)->Unit(benchmark::kMicrosecond);

}  // namespace
