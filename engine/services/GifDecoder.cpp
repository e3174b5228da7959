/*
 * Turns GIF bytes into full-canvas RGBA frames in two passes over giflib's structures. Decode
 * opens the stream on a Reader, checks the canvas size, lets ReadRecords collect the raw frames
 * with their extension blocks, and then has Compose play them onto one canvas. Each frame is
 * copied out before its disposal is applied, because the canvas carries over to the next frame.
 * Size limits are tested before the large allocations, and a failure in any step fills error and
 * yields no animation at all.
 */
#include "engine/services/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace engine {
namespace {

// The read position giflib gets back through UserData. at never passes bytes.size(), so the
// subtraction in Read cannot wrap.
struct Reader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

int Read(GifFileType* gif, GifByteType* out, int wanted) {
  auto& reader = *static_cast<Reader*>(gif->UserData);
  // Near the end of the input this copies fewer bytes than wanted, and the short count tells
  // giflib that the data ran out.
  const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max(wanted, 0)), reader.bytes.size() - reader.at);
  std::memcpy(out, reader.bytes.data() + reader.at, count);
  reader.at += count;
  return static_cast<int>(count);
}

// giflib's message for an error code; it has none for some codes (and for "no error").
std::string ErrorText(int code) {
  const char* text = GifErrorString(code);
  return text != nullptr ? text : "error " + std::to_string(code);
}

struct Closer {
  void operator()(GifFileType* gif) const {
    // DGifCloseFile also frees the saved frames, colour tables and extension blocks, so an early
    // return halfway through the records leaks nothing.
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};
using GifFile = std::unique_ptr<GifFileType, Closer>;

// The NETSCAPE2.0 block's loop count: 0 loops forever, n repeats n more times; without the block
// the animation plays once.
int Plays(const GifFileType& gif) {
  if (gif.ImageCount == 0) return 1;
  const SavedImage& first = gif.SavedImages[0];
  // The loop count sits in the block after the one naming the application, so blocks are examined
  // in pairs and the last one has no partner.
  for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
    const ExtensionBlock& block = first.ExtensionBlocks[i];
    const ExtensionBlock& data = first.ExtensionBlocks[i + 1];
    if (block.Function != APPLICATION_EXT_FUNC_CODE || block.ByteCount != 11) continue;
    if (std::memcmp(block.Bytes, "NETSCAPE2.0", 11) != 0 && std::memcmp(block.Bytes, "ANIMEXTS1.0", 11) != 0) continue;
    if (data.Function != CONTINUE_EXT_FUNC_CODE || data.ByteCount < 3 || data.Bytes[0] != 1) continue;
    // The count is stored low byte first: bytes 3 and 0 give 3 repeats, so 4 plays, while bytes 4
    // and 1 give 260 repeats, so 261 plays.
    const int count = data.Bytes[1] | data.Bytes[2] << 8;
    return count == 0 ? 0 : count + 1;
  }
  return 1;
}

// Draws one frame's rectangle (clipped to the canvas) over canvas, rows top first.
bool Draw(const GifFileType& gif, const SavedImage& image, int transparent, std::vector<std::uint8_t>& canvas,
          std::string& error) {
  // A frame's own colour table takes precedence over the one shared by the file.
  const ColorMapObject* colours = image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif.SColorMap;
  if (colours == nullptr) {
    error = "a frame has no colour table";
    return false;
  }
  const GifImageDesc& desc = image.ImageDesc;
  for (int y = 0; y < desc.Height; ++y) {
    const int cy = desc.Top + y;
    if (cy < 0 || cy >= gif.SHeight) continue;
    for (int x = 0; x < desc.Width; ++x) {
      const int cx = desc.Left + x;
      if (cx < 0 || cx >= gif.SWidth) continue;
      const int index = image.RasterBits[static_cast<std::size_t>(y) * desc.Width + x];
      // A skipped pixel leaves what earlier frames drew there. NO_TRANSPARENT_COLOR is negative
      // and so matches no index; an index past the end of the colour table is skipped as well.
      if (index == transparent || index >= colours->ColorCount) continue;
      const GifColorType& c = colours->Colors[index];
      std::uint8_t* texel = &canvas[(static_cast<std::size_t>(cy) * gif.SWidth + cx) * 4];
      texel[0] = c.Red;
      texel[1] = c.Green;
      texel[2] = c.Blue;
      texel[3] = 255;
    }
  }
  return true;
}

void ClearRect(const GifFileType& gif, const GifImageDesc& desc, std::vector<std::uint8_t>& canvas) {
  // Both edges are clamped, not the width: on a canvas 100 wide, Left 90 and Width 20 give x0 = 90
  // and x1 = 100, so 10 texels are cleared in each row.
  const int x0 = std::clamp(desc.Left, 0, gif.SWidth), x1 = std::clamp(desc.Left + desc.Width, 0, gif.SWidth);
  const int y0 = std::clamp(desc.Top, 0, gif.SHeight), y1 = std::clamp(desc.Top + desc.Height, 0, gif.SHeight);
  for (int y = y0; y < y1; ++y) {
    std::fill_n(&canvas[(static_cast<std::size_t>(y) * gif.SWidth + x0) * 4], static_cast<std::size_t>(x1 - x0) * 4, 0);
  }
}

std::vector<std::uint8_t> BottomRowFirst(const std::vector<std::uint8_t>& canvas, int width, int height) {
  std::vector<std::uint8_t> flipped(canvas.size());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    // With a height of 3, canvas row 0 lands in row 2, row 1 stays and row 2 lands in row 0.
    std::memcpy(&flipped[(height - 1 - y) * row], &canvas[y * row], row);
  }
  return flipped;
}

std::optional<GifAnimation> Compose(const GifFileType& gif, std::string& error) {
  if (gif.SWidth <= 0 || gif.SHeight <= 0 || gif.ImageCount <= 0) {
    error = "the GIF has no picture";
    return std::nullopt;
  }
  const std::size_t pixels = static_cast<std::size_t>(gif.SWidth) * gif.SHeight;
  // Every frame is stored at full canvas size, however small its own rectangle is. A 4096 x 4096
  // canvas takes 64 MiB per frame, so exactly four such frames fit in the 256 MiB limit.
  if (pixels > GifDecoder::kMaxCanvasPixels || pixels * 4 * gif.ImageCount > GifDecoder::kMaxDecodedBytes) {
    error = "the GIF is too large to decode";
    return std::nullopt;
  }
  GifAnimation animation;
  animation.width = gif.SWidth;
  animation.height = gif.SHeight;
  animation.plays = Plays(gif);
  std::vector<std::uint8_t> canvas(pixels * 4, 0);
  for (int i = 0; i < gif.ImageCount; ++i) {
    const SavedImage& image = gif.SavedImages[i];
    // A frame without a graphics control block keeps these values: no disposal, no transparency
    // and a delay of 0, which becomes kDefaultDelay below.
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    DGifSavedExtensionToGCB(const_cast<GifFileType*>(&gif), i, &control);
    // The copy has to be taken before Draw changes the canvas; the other disposal modes do not pay
    // for it.
    const std::vector<std::uint8_t> before = control.DisposalMode == DISPOSE_PREVIOUS ? canvas : std::vector<std::uint8_t>();
    if (!Draw(gif, image, control.TransparentColor, canvas, error)) return std::nullopt;
    // Delays under 2/100 s are what old encoders wrote for "no delay"; players show them slower.
    const float delay = control.DelayTime < 2 ? GifDecoder::kDefaultDelay : control.DelayTime / 100.0f;
    // The frame is stored before disposal, which only prepares the canvas for the next one.
    animation.frames.push_back({BottomRowFirst(canvas, gif.SWidth, gif.SHeight), delay});
    if (control.DisposalMode == DISPOSE_BACKGROUND) ClearRect(gif, image.ImageDesc, canvas);
    if (control.DisposalMode == DISPOSE_PREVIOUS) canvas = before;
  }
  return animation;
}

// Reads every record as giflib's DGifSlurp does, but refuses a frame larger than the decoder
// accepts before its pixels are allocated, so that a hostile header costs no memory.
bool ReadRecords(GifFileType* gif, std::string& error) {
  const auto fail = [&](const char* what) {
    error = std::string(what) + ": " + ErrorText(gif->Error);
    return false;
  };
  GifRecordType type = UNDEFINED_RECORD_TYPE;
  do {
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) return fail("broken GIF");
    if (type == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif) == GIF_ERROR) return fail("broken frame");
      // DGifGetImageDesc has just appended this entry and raised ImageCount. It may move the
      // array, so the reference is taken afresh for each frame.
      SavedImage& image = gif->SavedImages[gif->ImageCount - 1];
      const GifImageDesc& desc = image.ImageDesc;
      const std::size_t pixels = static_cast<std::size_t>(desc.Width) * static_cast<std::size_t>(desc.Height);
      const std::size_t canvas = static_cast<std::size_t>(gif->SWidth) * static_cast<std::size_t>(gif->SHeight) * 4;
      // The product uses the frames read so far, this one included, so reading stops at the first
      // frame that would exceed the limit.
      if (desc.Width <= 0 || desc.Height <= 0 || pixels > GifDecoder::kMaxCanvasPixels ||
          canvas * static_cast<std::size_t>(gif->ImageCount) > GifDecoder::kMaxDecodedBytes) {
        error = "the GIF is too large to decode";
        return false;
      }
      // giflib releases the raster with free, so it has to come from malloc.
      image.RasterBits = static_cast<GifByteType*>(std::malloc(pixels));
      if (image.RasterBits == nullptr) return fail("out of memory");
      if (desc.Interlace) {
        // Interlaced rows arrive in four passes. For a height of 10 they are 0 and 8, then 4, then
        // 2 and 6, then 1, 3, 5, 7 and 9; each is written straight to its final row.
        static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass) {
          for (int y = kStart[pass]; y < desc.Height; y += kStep[pass]) {
            if (DGifGetLine(gif, image.RasterBits + static_cast<std::size_t>(y) * desc.Width, desc.Width) == GIF_ERROR) {
              return fail("truncated frame");
            }
          }
        }
      } else if (DGifGetLine(gif, image.RasterBits, static_cast<int>(pixels)) == GIF_ERROR) {
        return fail("truncated frame");
      }
      // The extensions read since the last frame (its control block) belong to this one.
      image.ExtensionBlocks = gif->ExtensionBlocks;
      image.ExtensionBlockCount = gif->ExtensionBlockCount;
      // The frame now owns the blocks. Clearing the file's list keeps them from being freed twice
      // and lets the next frame start a new one.
      gif->ExtensionBlocks = nullptr;
      gif->ExtensionBlockCount = 0;
    } else if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return fail("broken extension");
      while (block != nullptr) {
        // block[0] holds the length and the data starts at block[1]. Later sub-blocks are stored
        // under CONTINUE_EXT_FUNC_CODE, which is what Plays looks for after the application name.
        if (GifAddExtensionBlock(&gif->ExtensionBlockCount, &gif->ExtensionBlocks, code, block[0], &block[1]) == GIF_ERROR) {
          return fail("out of memory");
        }
        code = CONTINUE_EXT_FUNC_CODE;
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return fail("broken extension");
      }
    }
  } while (type != TERMINATE_RECORD_TYPE);
  return true;
}

}  // namespace

std::optional<GifAnimation> GifDecoder::Decode(std::span<const std::uint8_t> bytes, std::string& error) {
  // gif keeps a pointer to reader, so reader is declared first and destroyed last.
  Reader reader{bytes};
  int code = 0;
  GifFile gif(DGifOpen(&reader, &Read, &code));
  if (!gif) {
    error = "not a GIF: " + ErrorText(code);
    return std::nullopt;
  }
  // This runs before ReadRecords, which multiplies the same two sizes for its own limit.
  if (static_cast<std::size_t>(std::max(gif->SWidth, 0)) * static_cast<std::size_t>(std::max(gif->SHeight, 0)) >
      kMaxCanvasPixels) {
    error = "the GIF is too large to decode";
    return std::nullopt;
  }
  if (!ReadRecords(gif.get(), error)) return std::nullopt;
  return Compose(*gif, error);
}

std::optional<GifAnimation> GifDecoder::Load(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path.string();
    return std::nullopt;
  }
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Decode(bytes, error);
}

}  // namespace engine
