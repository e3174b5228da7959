#pragma once

#include "game/platform/MoreGameInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The cross-promotion manifest "moregame.json", read by field name: absent keys keep their
/// defaults, a field of the wrong type is reported and keeps its default too.
struct KivMoreGameData {
  /// The manifest's version stamp.
  std::int64_t timestamp = 0;
  /// The feature may show cards.
  bool enable = true;
  /// The manifest's own application id.
  std::string bundleId;
  /// The promoted games.
  std::vector<MoreGameInfo> info;

  /// The manifest in text (named file in messages); nullopt when it is not a JSON object. Each
  /// field of the wrong type adds a problem naming it.
  static std::optional<KivMoreGameData> Parse(std::string_view text, std::string_view file,
                                              std::vector<std::string>& problems);
};

}  // namespace game
