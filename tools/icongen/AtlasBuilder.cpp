/*
 * Turns drawing callbacks into one texture page and a JSON description of where each sprite lies
 * on it. Draw renders a sprite at once and keeps its 8-bit pixels; Write later packs the collected
 * sizes, copies the pixels into the page, encodes it and saves both files. The sprite list ties
 * the two together: sizes, packed positions and JSON entries all share its index order. Write
 * changes no member, so it can be repeated.
 */
#include "tools/icongen/AtlasBuilder.h"

#include "engine/core/Precondition.h"

#include "tools/icongen/ShelfPacker.h"

#include <nlohmann/json.hpp>
#include <stb/stb_image_write.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace icongen {

namespace {

// Pixels kept free between sprites, so that filtering at the edge of one does not pick up its
// neighbour.
constexpr int kPadding = 2;
constexpr int kMaxSide = 2048;

// Matches the callback type of stb_image_write; context is the byte vector handed to the encoder.
// Appending works however many pieces the data arrives in.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// Writes through a temporary file and a rename, so a reader never sees half a file.
bool WriteFile(const std::filesystem::path& file, const void* data, size_t size) {
  std::filesystem::path temp = file;
  // The temporary file sits beside its target, which keeps the rename inside one folder.
  temp += ".tmp";
  {
    // The inner scope closes the stream before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    if (!out) {
      std::fprintf(stderr, "curio-icongen: cannot write %s\n", temp.string().c_str());
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temp, file, error);
  if (error) {
    std::fprintf(stderr, "curio-icongen: cannot replace %s: %s\n", file.string().c_str(), error.message().c_str());
    return false;
  }
  return true;
}

}  // namespace

void AtlasBuilder::Draw(const std::string& name, int w, int h, Border border,
                        const std::function<void(Painter&)>& draw) {
  // Runs before the drawing, so a repeated name is caught before any pixels are made.
  for (const Sprite& s : sprites_) {
    ENGINE_VERIFY(s.name != name, "sprite {} appears twice in atlas {}; give each sprite its own name", name, name_);
  }
  Image image(w, h);
  Painter painter(image);
  draw(painter);
  sprites_.push_back({name, w, h, border, image.ToRgba8()});
}

bool AtlasBuilder::Write(const std::filesystem::path& folder) const {
  std::vector<ShelfPacker::Size> sizes;
  for (const Sprite& s : sprites_) sizes.push_back({s.w, s.h});
  const auto layout = ShelfPacker::Pack(sizes, kPadding, kMaxSide);
  if (!layout) {
    std::fprintf(stderr, "curio-icongen: the sprites of atlas %s do not fit in %dx%d\n", name_.c_str(), kMaxSide,
                 kMaxSide);
    return false;
  }

  // Starts at zero, so padding and unused space stay fully transparent.
  std::vector<std::uint8_t> page(size_t(layout->width) * size_t(layout->height) * 4, 0);
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (size_t i = 0; i < sprites_.size(); ++i) {
    const Sprite& s = sprites_[i];
    const ShelfPacker::Position at = layout->positions[i];
    for (int row = 0; row < s.h; ++row) {
      // Both offsets count pixels, then bytes: row 3 of a sprite at (10, 20) on a 256 wide page
      // starts at ((20 + 3) * 256 + 10) * 4 = 23592.
      std::memcpy(&page[(size_t(at.y + row) * size_t(layout->width) + size_t(at.x)) * 4],
                  &s.rgba[size_t(row) * size_t(s.w) * 4], size_t(s.w) * 4);
    }
    list.push_back({{"name", s.name},
                    {"rect", {at.x, at.y, s.w, s.h}},
                    {"border", {s.border[0], s.border[1], s.border[2], s.border[3]}},
                    {"pivot", {0.5, 0.5}}});
  }

  std::vector<std::uint8_t> png;
  if (!stbi_write_png_to_func(AppendBytes, &png, layout->width, layout->height, 4, page.data(), layout->width * 4)) {
    std::fprintf(stderr, "curio-icongen: cannot encode atlas %s\n", name_.c_str());
    return false;
  }
  // One sprite per line keeps the description readable and its diffs small.
  std::string text = "{\"texture\": " + nlohmann::json(name_ + ".png").dump() + ", \"sprites\": [\n";
  for (size_t i = 0; i < list.size(); ++i) text += "  " + list[i].dump() + (i + 1 < list.size() ? ",\n" : "\n");
  text += "]}\n";
  // The description is skipped when the PNG fails. Each file is replaced on its own, so a failure
  // on the second leaves the new PNG beside the old description.
  return WriteFile(folder / (name_ + ".png"), png.data(), png.size()) &&
         WriteFile(folder / (name_ + ".atlas.json"), text.data(), text.size());
}

}  // namespace icongen
