#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/TextAnchor.h"

#include <limits>
#include <string>
#include <vector>

namespace engine {

class Font;
class Texture2D;

/// How a text is laid out in its rect.
struct TextSettings {
  Font* font = nullptr;
  int fontSize = 14;
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;      ///< Break lines at the rect's width (else lines run past it).
  bool truncate = true;  ///< Drop lines that do not fit the rect's height.
  Rect rect;             ///< The area, in the text's local space.
};

/// One glyph to draw: its area in local space and its place in the glyph atlas.
struct GlyphQuad {
  Rect area;
  Rect uv;
  const Texture2D* texture = nullptr;
};

/// Lays text out into lines and glyph quads: explicit line breaks, word wrapping (between
/// words, and between CJK characters, which need no spaces), alignment and truncation.
class TextLayout {
 public:
  /// A line of the text: code points [begin, end) and its width without trailing spaces.
  struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0.0f;
  };

  /// Lays text out with settings.
  static TextLayout Build(const std::u32string& text, const TextSettings& settings);
  /// Breaks text into lines no wider than maxWidth where a break is possible.
  static std::vector<Line> BreakLines(const std::u32string& text, Font& font, int fontSize,
                                      float maxWidth = std::numeric_limits<float>::infinity());
  /// The height of count lines.
  static float BlockHeight(int count, Font& font, int fontSize, float lineSpacing);

  /// The glyphs to draw.
  const std::vector<GlyphQuad>& quads() const { return quads_; }
  /// The lines shown (after truncation).
  const std::vector<Line>& lines() const { return lines_; }
  /// Whether every line fitted the rect's height.
  bool fitsHeight() const { return fitsHeight_; }
  /// The widest line shown.
  float widestLine() const;

 private:
  std::vector<GlyphQuad> quads_;
  std::vector<Line> lines_;
  bool fitsHeight_ = true;
};

}  // namespace engine
