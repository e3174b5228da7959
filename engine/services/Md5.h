#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// MD5 digests (RFC 1321), for checking downloaded files.
class Md5 {
 public:
  /// The digest of bytes as 32 lowercase hexadecimal digits.
  static std::string Hex(std::span<const std::uint8_t> bytes);
  /// The digest of a text's bytes as 32 lowercase hexadecimal digits.
  static std::string Hex(std::string_view text);
};

}  // namespace engine
