#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Texture2D;

/// Reads and writes PNG files (through stb_image and stb_image_write).
class ImageFile {
 public:
  /// Reads a PNG (or any format stb_image knows) into a texture; nullptr (logged, naming the
  /// file) when it cannot.
  static std::shared_ptr<Texture2D> Load(const std::filesystem::path& file);
  /// Writes RGBA8 rows, given bottom row first, as a PNG; false (logged) when it cannot.
  static bool WritePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgbaBottomUp);
};

}  // namespace engine
