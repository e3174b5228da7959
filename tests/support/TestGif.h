#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace curio_test {

/// Writes GIF files for tests with giflib's encoder.
class TestGif {
 public:
  /// One frame: a rectangle of colour indices (rows top first) placed on the canvas.
  struct Frame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices;
    /// Hundredths of a second.
    int delay = 10;
    /// 0 unspecified, 1 keep, 2 clear to background, 3 restore the previous picture.
    int disposal = 1;
    /// The transparent index, or -1.
    int transparent = -1;
  };

  /// The palette: red, green, blue, white, black, then greys up to 256 entries.
  static std::vector<std::uint32_t> Palette();
  /// A frame of the whole canvas in one colour index.
  static Frame Solid(int width, int height, std::uint8_t index, int delay = 10);
  /// The bytes of a GIF89a of the canvas size with the frames; loops is the NETSCAPE2.0 count
  /// (0 forever; -1 writes no loop block).
  static std::string Encode(int width, int height, const std::vector<Frame>& frames, int loops = 0);
  /// A small animation of three solid frames (red, green, blue) whose bytes differ with seed.
  static std::string Animation(int seed = 0);
};

}  // namespace curio_test
