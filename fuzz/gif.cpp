// GIF bytes from the network: decoded or refused, never a crash, and every decoded frame covers
// the whole canvas.
#include "engine/services/GifDecoder.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto gif = engine::GifDecoder::Decode({data, size}, error);
  if (!gif) return 0;
  const std::size_t texels = static_cast<std::size_t>(gif->width) * gif->height * 4;
  for (const engine::GifAnimation::Frame& frame : gif->frames) {
    if (frame.rgba.size() != texels || frame.delay <= 0) std::abort();
  }
  return 0;
}
