#pragma once

#include <string>

namespace game {

/// The reward panels' texts from the string table.
class RewardText {
 public:
  /// The text of the key, with each two-character sequence backslash-n turned into a line break;
  /// empty (with a warning) when the table has no such key.
  static std::string Get(const std::string& key);
  /// Get(key) with "{0}" replaced by argument.
  static std::string Format(const std::string& key, const std::string& argument);
  /// A float written with at most 7 significant digits and no trailing zeros ("20", "12.5").
  static std::string FloatText(float value);
};

}  // namespace game
