// Parsing the shipped data tables and settings record (target: all tables below 2 ms).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/startup/AwardTemplate.h"
#include "game/startup/ConfigManager.h"
#include "game/startup/ExpTemplate.h"
#include "game/startup/GameSetting.h"
#include "game/startup/MapTemplate.h"
#include "game/startup/MessageTemplate.h"
#include "game/startup/PasswordTemplate.h"
#include "game/startup/SoundTemplate.h"
#include "game/startup/StringTemplate.h"

namespace {

using game::ConfigManager;

// Returns a table's raw text, so that reading and parsing can be kept apart.
std::string Text(const char* name) { return ConfigManager::GetConfigText(ConfigManager::TablePath(name)); }

// Parses through the table class's static functions, so repeated calls work on the same class-wide
// rows. Handing the row count to DoNotOptimize keeps the result in use.
template <class Table>
void Parse(const std::string& text) {
  Table::SetSerializeCsv(text);
  benchmark::DoNotOptimize(Table::Dic().size());
}

void BM_ParseAllTables(benchmark::State& state) {
  ConfigManager::Initialize();
  // All the texts are fetched before the loop, which leaves only the parsing in the measured time.
  const std::string award = Text("AwardTemplate"), exp = Text("ExpTemplate"), map = Text("MapTemplate"),
                    message = Text("MessageTemplate"), password = Text("PasswordTemplate"), sound = Text("SoundTemplate"),
                    strings = Text("StringTemplate");
  for (auto _ : state) {
    Parse<game::AwardTemplate>(award);
    Parse<game::ExpTemplate>(exp);
    Parse<game::MapTemplate>(map);
    Parse<game::PasswordTemplate>(password);
    Parse<game::SoundTemplate>(sound);
    Parse<game::StringTemplate>(strings);
    Parse<game::MessageTemplate>(message);
  }
}
BENCHMARK(BM_ParseAllTables)->Unit(benchmark::kMicrosecond);

void BM_ParseGameSetting(benchmark::State& state) {
  const std::string text = ConfigManager::GetConfigText(std::string(game::GameSetting::ResourcePath));
  for (auto _ : state) {
    // A fresh list for each pass keeps problems from piling up across iterations, which would make
    // later passes differ from the first. Building the empty vector is part of the timing.
    std::vector<std::string> problems;
    benchmark::DoNotOptimize(game::GameSetting::FromJson(text, "GameSetting.json", problems));
  }
}
BENCHMARK(BM_ParseGameSetting)->Unit(benchmark::kMicrosecond);

}  // namespace
