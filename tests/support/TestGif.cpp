/*
 * Encodes GIF files in memory, so tests need no image files. Encode opens a giflib encoder whose
 * output goes through Write into a string, then writes the screen, the optional loop block and
 * each frame in the order the format demands. Solid and Animation prepare frames for it, with
 * indices into the fixed Palette. Check turns a giflib error into an exception that names the
 * step.
 */
#include "tests/support/TestGif.h"

#include <gif_lib.h>

#include <stdexcept>

namespace curio_test {
namespace {

// UserData is the string handed to EGifOpen. Returning the full count tells giflib that everything
// was written; a smaller number would count as a failure.
int Write(GifFileType* gif, const GifByteType* bytes, int count) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count));
  return count;
}

void Check(int result, const char* what) {
  if (result != GIF_OK) throw std::runtime_error(std::string("test GIF: ") + what);
}

}  // namespace

std::vector<std::uint32_t> TestGif::Palette() {
  std::vector<std::uint32_t> colours{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000};
  // Multiplying by 0x010101 copies the value into all three channels: 5 becomes 0x050505 and 255
  // becomes 0xFFFFFF. The list ends with exactly the 256 entries Encode passes on.
  for (int i = 5; i < 256; ++i) colours.push_back(static_cast<std::uint32_t>(i) * 0x010101);
  return colours;
}

TestGif::Frame TestGif::Solid(int width, int height, std::uint8_t index, int delay) {
  Frame frame;
  frame.width = width;
  frame.height = height;
  frame.indices.assign(static_cast<std::size_t>(width) * height, index);
  frame.delay = delay;
  return frame;
}

std::string TestGif::Encode(int width, int height, const std::vector<Frame>& frames, int loops) {
  std::string bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, &Write, &error);
  if (gif == nullptr) throw std::runtime_error("test GIF: cannot open the encoder");
  // The version is part of the header written with the screen description, so it has to be chosen
  // first.
  EGifSetGifVersion(gif, true);
  std::vector<GifColorType> colours;
  for (std::uint32_t c : Palette()) {
    colours.push_back({static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8), static_cast<GifByteType>(c)});
  }
  ColorMapObject* map = GifMakeMapObject(256, colours.data());
  // The background is index 4, black in the palette.
  Check(EGifPutScreenDesc(gif, width, height, 8, 4, map), "screen");
  if (loops >= 0) {
    // The count is stored low byte first after the block id 1: 300 loops give 44, 1.
    const GifByteType count[3] = {1, static_cast<GifByteType>(loops & 0xFF), static_cast<GifByteType>(loops >> 8)};
    Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), "loop leader");
    Check(EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0"), "loop name");
    Check(EGifPutExtensionBlock(gif, 3, count), "loop count");
    Check(EGifPutExtensionTrailer(gif), "loop trailer");
  }
  for (const Frame& frame : frames) {
    // A control block applies to the image that follows it, so it is written before each frame's
    // description.
    GraphicsControlBlock control{frame.disposal, false, frame.delay, frame.transparent};
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension), "control");
    Check(EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, false, nullptr), "frame");
    for (int y = 0; y < frame.height; ++y) {
      // EGifPutLine wants a writable row, hence the copy. With width 16, row 2 is indices 32 to
      // 47; indices must hold width * height entries.
      std::vector<GifPixelType> row(frame.indices.begin() + static_cast<std::ptrdiff_t>(y) * frame.width,
                                    frame.indices.begin() + static_cast<std::ptrdiff_t>(y + 1) * frame.width);
      Check(EGifPutLine(gif, row.data(), frame.width), "row");
    }
  }
  // The encoder made its own copy of the map with the screen description.
  GifFreeMapObject(map);
  // Closing writes the end marker of the GIF, so bytes is complete only after this.
  Check(EGifCloseFile(gif, &error), "close");
  return bytes;
}

std::string TestGif::Animation(int seed) {
  std::vector<Frame> frames{Solid(16, 16, 0), Solid(16, 16, 1), Solid(16, 16, 2)};
  // One pixel of the first frame turns grey: seed 0 gives index 5, seed 199 gives 204, and seed
  // 200 gives 5 again.
  frames[0].indices[0] = static_cast<std::uint8_t>(5 + seed % 200);
  return Encode(16, 16, frames);
}

}  // namespace curio_test
