#include "engine/render/ImageFile.h"

#include "engine/core/Log.h"
#include "engine/scene/Texture2D.h"

#include <cstring>
#include <vector>

#include <png.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {
namespace {

// Files store the top row first; textures and GL store the bottom row first.
std::vector<std::uint8_t> FlipRows(const std::uint8_t* rows, int width, int height) {
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> flipped(stride * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    std::memcpy(&flipped[static_cast<std::size_t>(height - 1 - y) * stride], rows + static_cast<std::size_t>(y) * stride,
                stride);
  }
  return flipped;
}

// The size of the PNG picture in file, from its header; false (after logging why) when the file
// is not one.
bool ReadSize(const std::filesystem::path& file, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) {
    Log::Error("{}: cannot read the image: {}", file.string(), image.message);
    return false;
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  png_image_free(&image);
  return true;
}

// Decodes the width x height PNG in file as RGBA rows, bottom row first, straight into texels (sized
// for them): no other copy of the picture is made on the way. False, after logging why, when the
// file cannot be read or holds a picture of another size.
bool Decode(const std::filesystem::path& file, int width, int height, std::vector<std::uint8_t>& texels) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) {
    Log::Error("{}: cannot read the image: {}", file.string(), image.message);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  if (static_cast<int>(image.width) != width || static_cast<int>(image.height) != height ||
      texels.size() != PNG_IMAGE_SIZE(image)) {
    Log::Error("{}: the image is {}x{} now, not {}x{} as when it was loaded", file.string(), image.width,
               image.height, width, height);
    png_image_free(&image);
    return false;
  }
  // A negative stride stores the rows bottom first, as textures and GL keep them.
  const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  if (png_image_finish_read(&image, nullptr, texels.data(), stride, nullptr) == 0) {
    Log::Error("{}: cannot read the image: {}", file.string(), image.message);
    return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<Texture2D> ImageFile::Load(const std::filesystem::path& file) {
  int width = 0, height = 0;
  if (!ReadSize(file, width, height)) return nullptr;
  return std::make_shared<Texture2D>(width, height, TextureFormat::RGBA32,
                                     [file, width, height](std::vector<std::uint8_t>& texels) {
                                       return Decode(file, width, height, texels);
                                     });
}

bool ImageFile::WritePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgbaBottomUp) {
  if (width <= 0 || height <= 0 || rgbaBottomUp == nullptr) {
    Log::Error("{}: no picture to write ({}x{})", file.string(), width, height);
    return false;
  }
  const std::vector<std::uint8_t> topDown = FlipRows(rgbaBottomUp, width, height);
  if (stbi_write_png(file.string().c_str(), width, height, 4, topDown.data(), width * 4) == 0) {
    Log::Error("{}: cannot write the PNG file", file.string());
    return false;
  }
  return true;
}

}  // namespace engine
