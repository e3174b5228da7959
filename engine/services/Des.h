#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

/// Single DES (FIPS 46-3) in ECB mode with PKCS #7 padding.
class Des {
 public:
  /// Enciphers bytes with an 8-byte key; nullopt when the key is not 8 bytes or is a weak key.
  static std::optional<std::vector<std::uint8_t>> EncryptEcbPkcs7(std::span<const std::uint8_t> bytes,
                                                                  std::span<const std::uint8_t> key);
  /// Deciphers and removes the padding; nullopt on a bad key, a length that is not a positive
  /// multiple of 8, or bad padding.
  static std::optional<std::vector<std::uint8_t>> DecryptEcbPkcs7(std::span<const std::uint8_t> bytes,
                                                                  std::span<const std::uint8_t> key);
};

}  // namespace engine
