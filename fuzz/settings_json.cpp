// The settings record and the remote settings as JSON: a record that reads writes back to the
// same record, and nothing aborts.
#include "game/startup/GameSetting.h"

#include "engine/core/Log.h"
#include "engine/resources/FieldJson.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsole(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> problems;
  if (auto record = game::GameSetting::FromJson(text, "GameSetting.json", problems)) {
    const std::string written = record->ToJson();
    auto back = game::GameSetting::FromJson(written, "written.json", problems);
    if (!back || back->ToJson() != written) std::abort();  // what is written reads back the same
  }
  engine::FieldJson::ReadPlain(text, "remote-settings.json", problems);
  return 0;
}
