#pragma once

#include <string>
#include <string_view>

#include "game/startup/DataTable.h"

namespace engine {
class Fields;
}

namespace game {

/// Data table row: one row per sound key.
class SoundTemplate : public DataTable<SoundTemplate> {
 public:
  /// Name of the table (its text resource).
  static constexpr std::string_view TableName = "SoundTemplate";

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

  /// The columns in the order of the cells, key first.
  static void DeclareFields(engine::Fields& f);
};

}  // namespace game
