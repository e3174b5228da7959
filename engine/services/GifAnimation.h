#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// A decoded animated GIF: every frame composed onto the whole canvas, as a player shows it.
struct GifAnimation {
  /// One picture of the animation.
  struct Frame {
    /// RGBA8 texels of the whole canvas, bottom row first (as textures hold them).
    std::vector<std::uint8_t> rgba;
    /// Seconds the frame stays.
    float delay = 0.1f;
  };

  int width = 0;
  int height = 0;
  std::vector<Frame> frames;
  /// How many times the animation plays through; 0 plays it forever.
  int plays = 1;
};

}  // namespace engine
