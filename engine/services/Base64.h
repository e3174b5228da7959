#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
class Base64 {
 public:
  /// Encodes bytes.
  static std::string Encode(std::span<const std::uint8_t> bytes);
  /// Decodes padded Base64; nullopt for any other character (whitespace included), a length
  /// that is not a multiple of 4, misplaced padding or non-zero leftover bits.
  static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace engine
