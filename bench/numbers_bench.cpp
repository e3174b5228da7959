#include <benchmark/benchmark.h>

#include "game/numbers/LargeNumberController.h"

namespace {

using game::LargeNumber;
using game::LargeNumberController;

// Every group busy, so no operation can take a short cut over zero groups.
LargeNumber FullNumber() {
  LargeNumber list = LargeNumberController::Create();
  for (std::size_t i = 0; i + 1 < list.size(); ++i) list[i].UnitNumber = static_cast<int>(123 + 71 * i) % 1000;
  list.back().UnitNumber = 1;
  return list;
}

void BM_ToText(benchmark::State& state) {
  const LargeNumber list = FullNumber();
  for (auto _ : state) benchmark::DoNotOptimize(LargeNumberController::ToText(list));
}
BENCHMARK(BM_ToText);

void BM_AddBalance(benchmark::State& state) {
  LargeNumber balance = LargeNumberController::Create();
  const LargeNumber amount = FullNumber();
  for (auto _ : state) {
    LargeNumberController::AddBalance(balance, amount);
    // Keep the top group from growing without end over millions of iterations.
    balance.back().UnitNumber = 0;
    benchmark::DoNotOptimize(balance.data());
  }
}
BENCHMARK(BM_AddBalance);

void BM_MultiplyBalance(benchmark::State& state) {
  const LargeNumber start = FullNumber();
  LargeNumber list = start;
  const float multiplier = static_cast<float>(state.range(0)) / 10.0f;
  for (auto _ : state) {
    list = start;  // a copy into the same storage: 12 groups, no allocation
    LargeNumberController::MultiplyBalance(list, multiplier);
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_MultiplyBalance)->Arg(15)->Arg(11)->Arg(864000);

void BM_MultiplyBalanceRepeated(benchmark::State& state) {
  // Doubling then halving keeps the number in range without restoring it between iterations.
  LargeNumber list = FullNumber();
  for (auto _ : state) {
    LargeNumberController::MultiplyBalance(list, 2.0f);
    LargeNumberController::MultiplyBalance(list, 0.5f);
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_MultiplyBalanceRepeated);

void BM_ToScientificCountForTemp(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LargeNumberController::ToScientificCountForTemp("5^K.300^@.12^M", false));
}
BENCHMARK(BM_ToScientificCountForTemp);

void BM_CompareTheSizeWithInteger(benchmark::State& state) {
  const LargeNumber list = FullNumber();
  for (auto _ : state) benchmark::DoNotOptimize(LargeNumberController::CompareTheSize(list, 1000000));
}
BENCHMARK(BM_CompareTheSizeWithInteger);

}  // namespace
