/*
 * Turns code points into positioned glyph quads in two stages. BreakLines splits at line feeds and
 * hands each paragraph to BreakParagraph, which yields index ranges with their widths. Build then
 * drops lines that do not fit if asked to, places the block by the alignment and walks each range
 * with a pen. MeasureRun and that walk must add advances and kerning alike, or centred and
 * right-aligned lines would sit off their place.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

// Punctuation that must not start a line (it stays with the character before it).
bool NoBreakBefore(char32_t c) {
  // A match only withdraws a break opportunity; when a line has no other, BreakParagraph still
  // cuts at the character that overflows.
  switch (c) {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF1A: case 0xFF1B:
    case 0x300B: case 0x300D: case 0x300F: case 0xFF09: case 0x3011:
    case U',': case U'.': case U'!': case U'?': case U':': case U';': case U')':
      return true;
    default:
      return false;
  }
}

// Pen movement of the code points [begin, end) including kerning, without trailing spaces.
float MeasureRun(const std::u32string& text, std::size_t begin, std::size_t end, Font& font, int size) {
  while (end > begin && IsSpace(text[end - 1])) --end;
  float width = 0.0f;
  for (std::size_t i = begin; i < end; ++i) {
    width += font.GetGlyph(text[i], size).advance;
    if (i > begin) width += font.Kerning(text[i - 1], text[i], size);
  }
  return width;
}

std::size_t SkipSpaces(const std::u32string& text, std::size_t i, std::size_t end) {
  while (i < end && IsSpace(text[i])) ++i;
  return i;
}

// Breaks one paragraph (no line feeds in it) greedily at the last break opportunity that fits.
void BreakParagraph(const std::u32string& text, std::size_t begin, std::size_t end, Font& font, int size,
                    float maxWidth, std::vector<TextLayout::Line>& out) {
  std::size_t lineStart = begin;
  std::size_t lastBreak = begin;
  float width = 0.0f;
  for (std::size_t i = begin; i < end; ++i) {
    const char32_t c = text[i];
    // lastBreak is the index where the next line would start. With advances of 1, no kerning and
    // maxWidth 3, "aa bb" sets it to 3 at the first b, where the width reaches 4; the lines become
    // [0, 3) with width 2 and [3, 5) with width 2.
    if (i > lineStart && !NoBreakBefore(c) && (IsSpace(text[i - 1]) || IsCjk(c) || IsCjk(text[i - 1]))) lastBreak = i;
    width += font.GetGlyph(c, size).advance + (i > lineStart ? font.Kerning(text[i - 1], c, size) : 0.0f);
    // Spaces may run past the edge because MeasureRun leaves trailing ones out. The first
    // character of a line is accepted at any width, so each line takes at least one and the loop
    // advances.
    if (IsSpace(c) || width <= maxWidth || i == lineStart) continue;
    // Past the width: break at the last opportunity, or before this character when the line
    // has none (a word longer than the line).
    const std::size_t cut = lastBreak > lineStart ? lastBreak : i;
    out.push_back({lineStart, cut, MeasureRun(text, lineStart, cut, font, size)});
    lineStart = SkipSpaces(text, cut, end);
    lastBreak = lineStart;
    i = lineStart;
    if (i >= end) return;
    width = font.GetGlyph(text[i], size).advance;  // the new line holds text[i]; the loop goes on after it
  }
  // An empty paragraph skips the loop and still adds a line of width 0, which keeps blank lines.
  out.push_back({lineStart, end, MeasureRun(text, lineStart, end, font, size)});
}

}  // namespace

std::vector<TextLayout::Line> TextLayout::BreakLines(const std::u32string& text, Font& font, int fontSize,
                                                     float maxWidth) {
  std::vector<Line> lines;
  std::size_t start = 0;
  // The bound includes text.size() so that a final line feed opens one more line: "a\n" gives two,
  // the second empty.
  while (start <= text.size()) {
    std::size_t feed = text.find(U'\n', start);
    if (feed == std::u32string::npos) feed = text.size();
    BreakParagraph(text, start, feed, font, fontSize, maxWidth, lines);
    start = feed + 1;
  }
  return lines;
}

float TextLayout::BlockHeight(int count, Font& font, int fontSize, float lineSpacing) {
  if (count <= 0) return 0.0f;
  const FontMetrics m = font.Metrics(fontSize);
  // Spacing counts only between baselines. With ascender 12, descender -4, line height 18 and
  // spacing 1, three lines take 2 * 18 + 16 = 52.
  return static_cast<float>(count - 1) * m.lineHeight * lineSpacing + (m.ascender - m.descender);
}

float TextLayout::widestLine() const {
  float widest = 0.0f;
  for (const Line& line : lines_) widest = std::max(widest, line.width);
  return widest;
}

TextLayout TextLayout::Build(const std::u32string& text, const TextSettings& s) {
  TextLayout layout;
  if (s.font == nullptr || s.fontSize <= 0 || text.empty()) return layout;
  Font& font = *s.font;
  const Rect& r = s.rect;
  layout.lines_ = BreakLines(text, font, s.fontSize,
                             s.wrap ? std::max(r.width, 0.0f) : std::numeric_limits<float>::infinity());
  const FontMetrics m = font.Metrics(s.fontSize);
  const float step = m.lineHeight * s.lineSpacing;
  if (s.truncate) {
    // Keep the lines that fit whole; half a unit of slack absorbs rounding of the rect.
    std::size_t fitting = 0;
    while (fitting < layout.lines_.size() &&
           BlockHeight(static_cast<int>(fitting) + 1, font, s.fontSize, s.lineSpacing) <= r.height + 0.5f) {
      ++fitting;
    }
    // Must be taken before the resize, which discards the count of lines that were wanted.
    layout.fitsHeight_ = fitting == layout.lines_.size();
    layout.lines_.resize(fitting);
  } else {
    layout.fitsHeight_ = BlockHeight(static_cast<int>(layout.lines_.size()), font, s.fontSize, s.lineSpacing) <=
                         r.height + 0.5f;
  }
  const Vector2 align = AnchorFraction(s.alignment);
  const float block = BlockHeight(static_cast<int>(layout.lines_.size()), font, s.fontSize, s.lineSpacing);
  // For a rect from 0 to 100 and a block of 40, top is 100, 70 or 40 for upper, middle or lower. A
  // block taller than the rect makes the free space negative, so middle spills out at both ends.
  const float top = r.yMin() + block + (r.height - block) * align.y;
  for (std::size_t n = 0; n < layout.lines_.size(); ++n) {
    const Line& line = layout.lines_[n];
    const float baseline = std::round(top - m.ascender - static_cast<float>(n) * step);
    float pen = std::round(r.xMin() + (r.width - line.width) * align.x);
    for (std::size_t i = line.begin; i < line.end; ++i) {
      if (i > line.begin) pen += font.Kerning(text[i - 1], text[i], s.fontSize);
      const Glyph& g = font.GetGlyph(text[i], s.fontSize);
      // A glyph without a texture gets no quad but still moves the pen.
      if (g.texture != nullptr) {
        layout.quads_.push_back({Rect(pen + g.left, baseline + g.top - g.height, g.width, g.height), g.uv, g.texture});
      }
      pen += g.advance;
    }
  }
  return layout;
}

}  // namespace engine
