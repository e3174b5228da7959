#pragma once

#include "engine/core/Asset.h"
#include "engine/math/Rect.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

/// One rasterised character: where it sits in the glyph atlas and how it is placed on a line.
struct Glyph {
  const Texture2D* texture = nullptr;  ///< nullptr for blank glyphs (spaces).
  Rect uv;                             ///< Area in the atlas page.
  float left = 0.0f;                   ///< From the pen to the bitmap's left edge.
  float top = 0.0f;                    ///< From the baseline up to the bitmap's top edge.
  float width = 0.0f;
  float height = 0.0f;
  float advance = 0.0f;  ///< Pen movement to the next character.
};

/// Vertical measures of a font at one size.
struct FontMetrics {
  float ascender = 0.0f;   ///< Above the baseline.
  float descender = 0.0f;  ///< Below the baseline (negative).
  float lineHeight = 0.0f;
};

/// A typeface for Text: a chain of font files, the first one primary and the rest asked, in
/// order, for characters it lacks (the default pairs a Latin font with a CJK one). Glyphs are
/// rasterised on first use into the shared glyph atlas and cached with their metrics per size.
class Font : public Asset {
 public:
  ~Font() override;

  /// The system Latin font ("DejaVu Sans") with a CJK fallback ("WenQuanYi Micro Hei").
  static std::shared_ptr<Font> Default();
  /// A font from files, first primary; nullptr (logged) when none can be opened.
  static std::shared_ptr<Font> FromFiles(const std::vector<std::filesystem::path>& files);
  /// The file fontconfig chooses for a family name.
  static std::optional<std::filesystem::path> FindFamily(const std::string& family);

  /// The glyph of a character at a pixel size (a blank one when no file has it).
  const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
  /// True when some file of the chain has the character.
  bool HasCharacter(char32_t codepoint) const;
  /// Vertical measures at a pixel size (from the primary file).
  FontMetrics Metrics(int pixelSize);
  /// Extra advance between two characters of the primary file (0 without kerning).
  float Kerning(char32_t left, char32_t right, int pixelSize);

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
