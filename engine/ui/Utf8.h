#pragma once

#include <string>
#include <string_view>

namespace engine {

/// UTF-8 text to code points.
class Utf8 {
 public:
  /// The code points of text; each malformed byte sequence becomes U+FFFD.
  static std::u32string Decode(std::string_view text);
};

}  // namespace engine
