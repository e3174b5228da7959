#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace game {

class GameSetting;

/// The settings record's JSON file in the content folder, as designers edit it.
class GameSettingFile {
 public:
  /// The file the game reads the settings record from (the content folder's "GameSetting.json").
  static std::filesystem::path Shipped();
  /// Replaces the layouts of the file with those of record, leaving its other members as they
  /// are; the file is replaced whole, never left half written. The reason on failure.
  static std::optional<std::string> WriteLayouts(const std::filesystem::path& file, const GameSetting& record);
};

}  // namespace game
