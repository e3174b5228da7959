#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/startup/DataTable.h"

namespace game {

/// Data table row: one row per sound key.
class SoundTemplate : public DataTable<SoundTemplate> {
 public:
  /// Name of the table (its text resource).
  static constexpr std::string_view TableName = "SoundTemplate";
  /// Columns after the key.
  static constexpr std::size_t ColumnCount = 4;

  /// Row key (field 0).
  std::string key;
  /// Resource path of the audio clip.
  std::string ClipPath;
  /// Delay before playing, in seconds.
  float Delay = 0.0f;
  /// Volume.
  float volume = 0.0f;
  /// Whether the sound loops.
  bool IsLoop = false;

  /// Builds a row from its fields.
  static SoundTemplate FromRow(const TableRow& fields);
  /// Column names with their values as text, key first.
  std::vector<std::pair<std::string, std::string>> Describe() const;
};

}  // namespace game
