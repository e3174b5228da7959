#include "game/platform/MoreGameInfo.h"

#include <algorithm>

namespace game {

bool MoreGameInfo::IsBareFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

std::optional<std::filesystem::path> MoreGameInfo::LocalPath(const std::filesystem::path& folder) const {
  if (!IsBareFileName(gifFileName)) return std::nullopt;
  return folder / gifFileName;
}

}  // namespace game
