// The bytes of a preference store file: opening never crashes, whatever the file holds, what
// opens can be read and saved, and repairing it never crashes either.
#include "engine/services/PrefsDatabase.h"
#include "engine/services/PrefsError.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path Store() {
  static const std::filesystem::path path = [] {
    const auto folder = std::filesystem::temp_directory_path() / ("curio-fuzz-prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder / "prefs.sqlite3";
  }();
  return path;
}

void Write(const std::uint8_t* data, std::size_t size) {
  for (const auto& entry : std::filesystem::directory_iterator(Store().parent_path())) std::filesystem::remove(entry.path());
  std::ofstream(Store(), std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Write(data, size);
  try {
    engine::PrefsDatabase store(Store());
    store.Find("GA-LevelIndex");
    store.Set("GA-LevelIndex", 2);
    store.Save();
  } catch (const engine::PrefsError&) {
  }
  Write(data, size);
  try {
    engine::PrefsDatabase::Repair(Store());
  } catch (const engine::PrefsError&) {
  }
  return 0;
}
