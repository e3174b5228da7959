#pragma once

#include "game/platform/MoreGameInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Fields;
}

namespace game {

/// The cross-promotion manifest "moregame.json", read by field name: absent keys keep their
/// defaults; a member of the wrong type or an unknown one makes the whole manifest a failure.
struct KivMoreGameData {
  /// The manifest's version stamp.
  std::int64_t timestamp = 0;
  /// The feature may show cards.
  bool enable = true;
  /// The manifest's own application id.
  std::string bundleId;
  /// The promoted games.
  std::vector<MoreGameInfo> info;

  static void DeclareFields(engine::Fields& f);

  /// The manifest in text (file names it in problems); nullopt, with the problems, when it is not
  /// a JSON object of these fields.
  static std::optional<KivMoreGameData> Parse(std::string_view text, std::string_view file,
                                              std::vector<std::string>& problems);
};

}  // namespace game
