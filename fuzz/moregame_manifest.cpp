// The cross-promotion manifest from the network: any bytes read without a crash, and whatever
// is read keeps its entries' cache names inside the cache folder.
#include "game/platform/KivMoreGameData.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> problems;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto manifest = game::KivMoreGameData::Parse(text, "moregame.json", problems);
  if (!manifest) return 0;
  const std::filesystem::path folder("/cache/moregame");
  for (const game::MoreGameInfo& entry : manifest->info) {
    const auto path = entry.LocalPath(folder);
    if (path && path->parent_path() != folder) std::abort();
  }
  return 0;
}
