/*
 * Computes MD5 digests with Nettle; the text overload passes its characters as bytes to the other
 * one.
 */
#include "engine/services/Md5.h"

#include <nettle/base16.h>
#include <nettle/md5.h>

namespace engine {

std::string Md5::Hex(std::span<const std::uint8_t> bytes) {
  md5_ctx context;
  md5_init(&context);
  md5_update(&context, bytes.size(), bytes.data());
  std::uint8_t digest[MD5_DIGEST_SIZE];
  md5_digest(&context, sizeof digest, digest);
  // Two digits per byte: the 16 digest bytes fill exactly 32 characters, and the encoder adds no
  // terminator.
  std::string hex(BASE16_ENCODE_LENGTH(MD5_DIGEST_SIZE), '\0');
  base16_encode_update(hex.data(), sizeof digest, digest);
  return hex;
}

std::string Md5::Hex(std::string_view text) {
  return Hex(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace engine
