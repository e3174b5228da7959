// Instantiating a prefab of 200 objects (each with a component holding references and lists)
// from its template, as pools and panels do all the time.
#include "engine/core/Application.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/ResourceTypes.h"
#include "engine/resources/Resources.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Registered under the name "Part", which the generated JSON uses as its component type. The field
// names declared below must likewise match the JSON keys written by Children.
struct Part : engine::Component {
  float weight = 0;
  engine::Color tint;
  engine::Ref<engine::GameObject> neighbour;
  std::vector<engine::Vector3> points;
  static void DeclareFields(engine::Fields& f) {
    f.Add("weight", &Part::weight).Add("tint", &Part::tint).Add("neighbour", &Part::neighbour).Add("points", &Part::points);
  }
};

// Returns the objects joined by commas, without the enclosing brackets, and an empty string for a
// count of zero. Every part names "part0" as its neighbour, part0 itself included, so each copy
// has references to resolve.
std::string Children(int count) {
  std::string children;
  for (int i = 0; i < count; ++i) {
    if (!children.empty()) children += ",";
    children += "{\"name\": \"part" + std::to_string(i) + "\", \"transform\": {\"position\": [" + std::to_string(i) +
                ", 0, 0]}, \"components\": [{\"type\": \"Part\", \"weight\": 1.5, \"tint\": \"#80C0FF\", \"neighbour\": \"part0\","
                " \"points\": [[0, 0, 0], [1, 1, 1]]}]}";
  }
  return children;
}

void BM_InstantiatePrefab200(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "curio-bench-prefab";
  std::filesystem::create_directories(folder);
  // 199 children and the root make the 200 objects. The stream is a temporary, closed at the end
  // of this statement, so the file is complete before Load reads it.
  std::ofstream(folder / "Big.prefab.json") << "{\"name\": \"Big\", \"children\": [" << Children(199) << "]}";
  engine::RegisterResourceTypes();
  engine::ComponentTypes::Register<Part>("Part");
  engine::Resources::SetRoot(folder);
  engine::Application app;
  // Loaded once outside the loop, so reading the file is not timed.
  auto prefab = engine::Resources::Load<engine::Prefab>("Big");
  for (auto _ : state) {
    engine::GameObject* copy = prefab->Instantiate();
    benchmark::DoNotOptimize(copy);
    // Destroying the copy is kept off the clock, and doing it in each round stops copies from
    // piling up.
    state.PauseTiming();
    engine::Object::DestroyImmediate(copy);
    state.ResumeTiming();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_InstantiatePrefab200)->Unit(benchmark::kMicrosecond);

}  // namespace
