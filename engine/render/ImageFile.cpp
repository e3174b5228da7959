#include "engine/render/ImageFile.h"

#include "engine/core/Log.h"
#include "engine/scene/Texture2D.h"

#include <cstring>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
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

}  // namespace

std::shared_ptr<Texture2D> ImageFile::Load(const std::filesystem::path& file) {
  int width = 0, height = 0, channels = 0;
  // Decoded bottom row first, as textures keep them: flipping in place spares a copy of the
  // whole image (8 MB for the game's atlas) at the moment memory peaks.
  stbi_set_flip_vertically_on_load_thread(1);
  stbi_uc* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
  stbi_set_flip_vertically_on_load_thread(0);
  if (data == nullptr) {
    Log::Error("{}: cannot read the image: {}", file.string(), stbi_failure_reason());
    return nullptr;
  }
  auto texture = std::make_shared<Texture2D>(width, height);
  texture->SetRawPixels(data, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  stbi_image_free(data);
  texture->Apply();
  return texture;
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
