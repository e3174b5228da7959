#pragma once

#include "tools/icongen/Painter.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace icongen {

/// Collects the sprites of one atlas and writes it as "<name>.png" with its description
/// "<name>.atlas.json" (pixel rects from the top-left of the PNG, 9-slice borders, pivots).
class AtlasBuilder {
 public:
  /// 9-slice border in pixels: left, bottom, right, top; all 0 for a sprite that is not sliced.
  using Border = std::array<int, 4>;

  /// An empty atlas called name ("Game").
  explicit AtlasBuilder(std::string name) : name_(std::move(name)) {}

  /// Draws a w x h sprite with draw and adds it under name (unique within the atlas).
  void Draw(const std::string& name, int w, int h, Border border, const std::function<void(Painter&)>& draw);
  /// Packs the sprites and writes the PNG and its description into folder; false (after
  /// printing why) when the sprites do not fit or a file cannot be written.
  bool Write(const std::filesystem::path& folder) const;

 private:
  struct Sprite {
    std::string name;
    int w = 0, h = 0;
    Border border{};
    std::vector<std::uint8_t> rgba;
  };

  std::string name_;
  std::vector<Sprite> sprites_;
};

}  // namespace icongen
