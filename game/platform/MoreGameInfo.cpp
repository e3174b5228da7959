/*
 * Maps the manifest's keys to an entry's fields and builds the path of its cached GIF, refusing
 * names that could lead out of the cache folder.
 */
#include "game/platform/MoreGameInfo.h"

#include "engine/core/Fields.h"

#include <algorithm>

namespace game {

void MoreGameInfo::DeclareFields(engine::Fields& f) {
  f.Add("bundleID", &MoreGameInfo::bundleID)
      .Add("name", &MoreGameInfo::name)
      .Add("title", &MoreGameInfo::title)
      .Add("buttonText", &MoreGameInfo::buttonText)
      .Add("gif", &MoreGameInfo::gif)
      .Add("gifFileName", &MoreGameInfo::gifFileName)
      .Add("gifHash", &MoreGameInfo::gifHash)
      .Add("url", &MoreGameInfo::url)
      .Add("priority", &MoreGameInfo::priority);
}

bool MoreGameInfo::IsBareFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Both slashes are refused on every platform, so a manifest entry is judged alike everywhere; a
  // NUL would cut the name short in system calls.
  return std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

std::optional<std::filesystem::path> MoreGameInfo::LocalPath(const std::filesystem::path& folder) const {
  if (!IsBareFileName(gifFileName)) return std::nullopt;
  return folder / gifFileName;
}

}  // namespace game
