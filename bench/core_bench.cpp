// One frame of the engine with N active components whose Update does nothing: the cost of the
// frame loop itself, which must grow linearly with the count.
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <benchmark/benchmark.h>

namespace {

struct Idle : engine::Component {
  void Update() override { benchmark::ClobberMemory(); }
};

void BM_FrameWithIdleComponents(benchmark::State& state) {
  engine::Application app;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) engine::GameObject::Create("idle")->AddComponent<Idle>();
  app.Frame(1.0 / 60);  // starts them
  for (auto _ : state) app.Frame(1.0 / 60);
  state.SetComplexityN(count);
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
