#pragma once

#include <string>
#include <string_view>

namespace game {

/// The Java virtual machine's "modified UTF-8" text, converted from and to standard UTF-8. It
/// differs in two ways: the NUL character is the two bytes C0 80, and a character beyond U+FFFF
/// is its two UTF-16 surrogates, three bytes each. Malformed input never reaches the machine:
/// each bad sequence becomes U+FFFD.
class ModifiedUtf8 {
 public:
  /// Standard UTF-8 as modified UTF-8, ready for NewStringUTF.
  static std::string FromUtf8(std::string_view utf8);
  /// Modified UTF-8 (from GetStringUTFChars) as standard UTF-8.
  static std::string ToUtf8(std::string_view modified);
};

}  // namespace game
