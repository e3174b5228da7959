/*
 * Turns characters into glyph bitmaps through a chain of FreeType faces, and answers the line
 * measures and kerning that go with them. Default finds files with fontconfig and hands them to
 * FromFiles, which opens them through one process-wide face library. GetGlyph rasterises on a
 * cache miss and copies the bitmap into the shared glyph atlas. Fonts that open the same path
 * share one face, so its current pixel size is shared state, and the methods that read scaled
 * values set the size first.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/ui/GlyphAtlas.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <unordered_map>

namespace engine {
namespace {

constexpr const char* kLatinFamily = "DejaVu Sans";
constexpr const char* kCjkFamily = "WenQuanYi Micro Hei";

// The FreeType library and every face opened, shared by all fonts and closed at exit.
class FaceLibrary {
 public:
  static FaceLibrary& Instance() {
    static FaceLibrary library;
    return library;
  }
  FaceLibrary(const FaceLibrary&) = delete;
  FaceLibrary& operator=(const FaceLibrary&) = delete;

  FT_Face Open(const std::filesystem::path& file) {
    if (library_ == nullptr) return nullptr;
    const std::string key = file.string();
    // A path opened before gives back the same face; a path that failed is not remembered and is
    // tried again on the next call.
    if (auto found = faces_.find(key); found != faces_.end()) return found->second;
    FT_Face face = nullptr;
    if (FT_New_Face(library_, key.c_str(), 0, &face) != 0) {
      Log::Error("cannot open the font file {}", key);
      return nullptr;
    }
    faces_[key] = face;
    return face;
  }

 private:
  FaceLibrary() {
    if (FT_Init_FreeType(&library_) != 0) {
      Log::Error("FreeType cannot start; text will not draw");
      library_ = nullptr;
    }
  }
  ~FaceLibrary() {
    // Faces close before the library, because FT_Done_FreeType frees any face still open and would
    // leave these pointers dangling.
    for (auto& [file, face] : faces_) FT_Done_Face(face);
    if (library_ != nullptr) FT_Done_FreeType(library_);
  }

  FT_Library library_ = nullptr;
  std::map<std::string, FT_Face> faces_;
};

// The size fills the upper 32 bits and the code point the lower, so no two pairs collide: size 32
// with U+0041 gives 0x2000000041.
std::uint64_t GlyphKey(char32_t codepoint, int size) {
  return (static_cast<std::uint64_t>(size) << 32) | static_cast<std::uint64_t>(codepoint);
}

// FreeType gives these measures in 26.6 fixed point, 64 units to the pixel, so 672 becomes 10.5.
float FromFixed(FT_Pos value) { return static_cast<float>(value) / 64.0f; }

}  // namespace

struct Font::Impl {
  // Borrowed from the face library, in fallback order. FromFiles refuses an empty chain, and the
  // calls to faces.front() rely on that.
  std::vector<FT_Face> faces;
  std::unordered_map<std::uint64_t, Glyph> glyphs;
  std::unordered_map<int, FontMetrics> metrics;

  // Sets a face's size only when it changes: FreeType recomputes its scaling on every call.
  static void UseSize(FT_Face face, int size) {
    if (face->size != nullptr && face->size->metrics.y_ppem == size) return;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
  }

  // Glyph index 0 means the face lacks the character, so the first face with another index wins.
  FT_Face FaceFor(char32_t codepoint) const {
    for (FT_Face face : faces) {
      if (FT_Get_Char_Index(face, codepoint) != 0) return face;
    }
    return nullptr;
  }

  Glyph Rasterise(char32_t codepoint, int size) const {
    Glyph glyph;
    FT_Face face = FaceFor(codepoint);
    if (face == nullptr) face = faces.front();  // draws the primary file's missing-glyph box
    UseSize(face, size);
    if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER) != 0) return glyph;
    const FT_GlyphSlot slot = face->glyph;
    // Set before the blank exits below, so a space still moves the pen although it gets no
    // texture.
    glyph.advance = FromFixed(slot->advance.x);
    glyph.left = static_cast<float>(slot->bitmap_left);
    glyph.top = static_cast<float>(slot->bitmap_top);
    const FT_Bitmap& bitmap = slot->bitmap;
    // The atlas reads one byte of coverage per texel, which is the layout of the gray mode.
    if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
    // The slot's bitmap belongs to the face and is overwritten by its next load, so the atlas must
    // copy the pixels now.
    auto placed = GlyphAtlas::Shared().Add(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows),
                                           bitmap.buffer, bitmap.pitch);
    if (!placed) return glyph;
    glyph.texture = placed->texture;
    glyph.uv = placed->uv;
    glyph.width = static_cast<float>(bitmap.width);
    glyph.height = static_cast<float>(bitmap.rows);
    return glyph;
  }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here, where Impl is complete, because unique_ptr cannot delete an incomplete type.
Font::~Font() = default;

std::optional<std::filesystem::path> Font::FindFamily(const std::string& family) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return std::nullopt;
  std::optional<std::filesystem::path> found;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  if (pattern != nullptr) {
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Fontconfig returns its closest match, so the file may belong to another family than the one
    // asked for.
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
      FcChar8* file = nullptr;
      // The string is owned by the match, so it is copied into a path before the pattern is
      // destroyed.
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) found = reinterpret_cast<const char*>(file);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
  return found;
}

std::shared_ptr<Font> Font::FromFiles(const std::vector<std::filesystem::path>& files) {
  auto impl = std::make_unique<Impl>();
  for (const auto& file : files) {
    // A file that fails to open is skipped, so the first one that does open becomes the primary.
    if (FT_Face face = FaceLibrary::Instance().Open(file)) impl->faces.push_back(face);
  }
  if (impl->faces.empty()) {
    Log::Error("no font could be opened");
    return nullptr;
  }
  return std::shared_ptr<Font>(new Font(std::move(impl)));
}

std::shared_ptr<Font> Font::Default() {
  // Built once on first use; a null result is kept too, so a failed search is not repeated.
  static const std::shared_ptr<Font> font = [] {
    std::vector<std::filesystem::path> files;
    for (const char* family : {kLatinFamily, kCjkFamily}) {
      if (auto file = FindFamily(family)) {
        files.push_back(*file);
      } else {
        Log::Error("fontconfig finds no font for '{}'", family);
      }
    }
    return FromFiles(files);
  }();
  return font;
}

const Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
  const std::uint64_t key = GlyphKey(codepoint, pixelSize);
  auto found = impl_->glyphs.find(key);
  // Blank results are cached as well. Map nodes do not move on a rehash, so references handed out
  // earlier stay valid as more glyphs are added.
  if (found == impl_->glyphs.end()) found = impl_->glyphs.emplace(key, impl_->Rasterise(codepoint, pixelSize)).first;
  return found->second;
}

bool Font::HasCharacter(char32_t codepoint) const { return impl_->FaceFor(codepoint) != nullptr; }

FontMetrics Font::Metrics(int pixelSize) {
  auto found = impl_->metrics.find(pixelSize);
  if (found != impl_->metrics.end()) return found->second;
  FT_Face face = impl_->faces.front();
  Impl::UseSize(face, pixelSize);
  FontMetrics m{FromFixed(face->size->metrics.ascender), FromFixed(face->size->metrics.descender),
                FromFixed(face->size->metrics.height)};
  impl_->metrics.emplace(pixelSize, m);
  return m;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
  FT_Face face = impl_->faces.front();
  if (!FT_HAS_KERNING(face)) return 0.0f;
  const FT_UInt a = FT_Get_Char_Index(face, left);
  const FT_UInt b = FT_Get_Char_Index(face, right);
  // A character the primary face lacks is drawn from another face, so the pair has no common
  // kerning.
  if (a == 0 || b == 0) return 0.0f;
  Impl::UseSize(face, pixelSize);
  FT_Vector delta{};
  if (FT_Get_Kerning(face, a, b, FT_KERNING_DEFAULT, &delta) != 0) return 0.0f;
  return FromFixed(delta.x);
}

}  // namespace engine
