#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Texture2D;

/// Reads PNG files (through libpng) and writes them (through stb_image_write).
class ImageFile {
 public:
  /// A texture of the PNG picture in file, which reads its texels from the file when they are
  /// needed (see Texture2D); nullptr (logged, naming the file) when the file holds no PNG.
  static std::shared_ptr<Texture2D> Load(const std::filesystem::path& file);
  /// Writes RGBA8 rows, given bottom row first, as a PNG; false (logged) when it cannot.
  static bool WritePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgbaBottomUp);
};

}  // namespace engine
