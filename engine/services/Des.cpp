#include "engine/services/Des.h"

#include <nettle/des.h>

#include <algorithm>

namespace engine {
namespace {

std::optional<des_ctx> Schedule(std::span<const std::uint8_t> key) {
  if (key.size() != DES_KEY_SIZE) return std::nullopt;
  des_ctx context;
  // nettle computes the schedule either way and returns 0 for the known weak keys, which are
  // refused: with them enciphering equals deciphering.
  if (des_set_key(&context, key.data()) == 0) return std::nullopt;
  return context;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> Des::EncryptEcbPkcs7(std::span<const std::uint8_t> bytes,
                                                              std::span<const std::uint8_t> key) {
  std::optional<des_ctx> context = Schedule(key);
  if (!context) return std::nullopt;
  const std::size_t padding = DES_BLOCK_SIZE - bytes.size() % DES_BLOCK_SIZE;
  std::vector<std::uint8_t> buffer(bytes.begin(), bytes.end());
  buffer.insert(buffer.end(), padding, static_cast<std::uint8_t>(padding));
  // ECB is block-by-block, which is what nettle's des_encrypt does over a whole buffer.
  des_encrypt(&*context, buffer.size(), buffer.data(), buffer.data());
  return buffer;
}

std::optional<std::vector<std::uint8_t>> Des::DecryptEcbPkcs7(std::span<const std::uint8_t> bytes,
                                                              std::span<const std::uint8_t> key) {
  std::optional<des_ctx> context = Schedule(key);
  if (!context || bytes.empty() || bytes.size() % DES_BLOCK_SIZE != 0) return std::nullopt;
  std::vector<std::uint8_t> buffer(bytes.size());
  des_decrypt(&*context, buffer.size(), buffer.data(), bytes.data());
  const std::uint8_t padding = buffer.back();
  if (padding == 0 || padding > DES_BLOCK_SIZE) return std::nullopt;
  const auto tail = buffer.end() - padding;
  if (!std::all_of(tail, buffer.end(), [padding](std::uint8_t b) { return b == padding; })) {
    return std::nullopt;
  }
  buffer.erase(tail, buffer.end());
  return buffer;
}

}  // namespace engine
