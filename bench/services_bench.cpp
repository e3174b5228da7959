#include "engine/services/PlayerPrefs.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A save of the size the game makes after a level: fifty keys changed, then one durable commit.
void BM_SaveFiftyChangedKeys(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "curio-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("cannot create a temporary folder");
    return;
  }
  const std::filesystem::path dir = pattern;
  std::vector<std::string> keys;
  for (int i = 0; i < 50; ++i) keys.push_back("award_level_" + std::to_string(i));

  engine::PlayerPrefs::Open(dir / "prefs.sqlite3");
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (const std::string& key : keys) engine::PlayerPrefs::SetInt(key, round);
    engine::PlayerPrefs::Save();
  }
  engine::PlayerPrefs::Close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveFiftyChangedKeys)->Unit(benchmark::kMillisecond);

}  // namespace
