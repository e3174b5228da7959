#pragma once

#include "engine/services/GifAnimation.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace engine {

/// Decodes GIF files with giflib: frames with their delays, disposal and transparency composed
/// onto the canvas, and the loop count. Broken, truncated or oversized files are refused.
class GifDecoder {
 public:
  /// Canvas pixels accepted at most (4096 x 4096).
  static constexpr std::size_t kMaxCanvasPixels = 4096u * 4096u;
  /// Bytes of decoded frames accepted at most.
  static constexpr std::size_t kMaxDecodedBytes = 256u << 20;
  /// Seconds a frame with no usable delay stays, as browsers show it.
  static constexpr float kDefaultDelay = 0.1f;

  /// The animation in bytes, or nullopt with error saying what is wrong.
  static std::optional<GifAnimation> Decode(std::span<const std::uint8_t> bytes, std::string& error);
  /// The animation in the file at path, or nullopt with error saying what is wrong.
  static std::optional<GifAnimation> Load(const std::filesystem::path& path, std::string& error);
};

}  // namespace engine
