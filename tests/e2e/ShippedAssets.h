#pragma once

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace curio::testing {

/// Copies the shipped content to folder/assets with whole-number fields of its settings record
/// set to other values, for runs of the real executable that need a tuned game; returns the
/// copy's path.
inline std::filesystem::path CopyShippedAssets(const std::filesystem::path& folder,
                                               const std::vector<std::pair<std::string, int>>& settings) {
  const std::filesystem::path assets = folder / "assets";
  std::filesystem::copy(CURIO_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
  const std::filesystem::path record = assets / "GameSetting.json";
  std::stringstream text;
  text << std::ifstream(record).rdbuf();
  std::string changed = text.str();
  for (const auto& [field, value] : settings) {
    changed = std::regex_replace(changed, std::regex("\"" + field + R"(":\s*-?\d+)"),
                                 "\"" + field + "\": " + std::to_string(value));
  }
  std::ofstream(record) << changed;
  return assets;
}

}  // namespace curio::testing
