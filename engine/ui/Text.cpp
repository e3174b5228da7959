/*
 * Feeds a string and its settings to TextLayout and turns the resulting glyph quads into painter
 * quads. SettingsAt gathers the settings for a given size, and layout() builds from them, first
 * searching for a size when best fit is on. The result is kept with a copy of the text and a key
 * of its other inputs, so Paint and usedFontSize cause a rebuild only after one of those differs.
 * The preferred sizes bypass that cache and measure at fontSize_, whatever size best fit picks.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/Utf8.h"

#include <algorithm>

namespace engine {

void Text::DeclareFields(Fields& f) {
  Graphic::DeclareFields(f);
  f.Add("text", &Text::text_).Add("font", &Text::font_).Add("fontSize", &Text::fontSize_).Add("lineSpacing", &Text::lineSpacing_);
  AddTextAnchorField(f, "alignment", &Text::alignment_);
  f.AddEnum("horizontalOverflow", &Text::horizontalOverflow_,
            {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}})
      .AddEnum("verticalOverflow", &Text::verticalOverflow_,
               {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}})
      .Add("resizeTextForBestFit", &Text::resizeTextForBestFit_)
      .Add("resizeTextMinSize", &Text::resizeTextMinSize_)
      .Add("resizeTextMaxSize", &Text::resizeTextMaxSize_);
}

Font* Text::ResolvedFont() { return font_ ? font_.get() : Font::Default().get(); }

TextSettings Text::SettingsAt(int size) {
  TextSettings s;
  s.font = ResolvedFont();
  s.fontSize = size;
  s.lineSpacing = lineSpacing_;
  s.alignment = alignment_;
  s.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
  s.truncate = verticalOverflow_ == VerticalWrapMode::Truncate;
  const RectTransform* rt = rectTransform();
  s.rect = rt != nullptr ? rt->rect() : Rect();
  return s;
}

Text::CacheKey Text::CurrentKey() {
  const RectTransform* rt = rectTransform();
  // The values fill CacheKey by position, so their order must match its declaration. A setting
  // newly used by SettingsAt belongs here too, or changing it would leave a stale layout in place.
  return {ResolvedFont(),
          fontSize_,
          lineSpacing_,
          alignment_,
          horizontalOverflow_,
          verticalOverflow_,
          resizeTextForBestFit_,
          resizeTextMinSize_,
          resizeTextMaxSize_,
          rt != nullptr ? rt->rect() : Rect()};
}

int Text::BestFitSize(const std::u32string& codepoints) {
  // The largest size whose lines all fit the rect, found by halving the range.
  int lo = std::max(1, std::min(resizeTextMinSize_, resizeTextMaxSize_));
  // Reversed limits collapse to the smaller one: min 40 and max 10 try only size 10.
  int hi = std::max(lo, resizeTextMaxSize_);
  // Stays at the lower bound when no size fits. With limits 10 and 40 the first trial is 25; if it
  // fits, the search goes on in 26..40, else in 10..24.
  int best = lo;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    TextSettings s = SettingsAt(mid);
    s.truncate = true;
    const TextLayout trial = TextLayout::Build(codepoints, s);
    // Wrapped text is judged by height alone, as its lines are already broken at the width;
    // unwrapped text must also fit sideways, with half a unit of slack.
    const bool fits = trial.fitsHeight() && (s.wrap || trial.widestLine() <= s.rect.width + 0.5f);
    if (fits) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

bool Text::CacheMatches() { return cacheValid_ && cachedText_ == text_ && cachedKey_ == CurrentKey(); }

const TextLayout& Text::layout() {
  if (CacheMatches()) return cachedLayout_;
  const std::u32string codepoints = Utf8::Decode(text_);
  cachedSize_ = resizeTextForBestFit_ ? BestFitSize(codepoints) : fontSize_;
  cachedLayout_ = TextLayout::Build(codepoints, SettingsAt(cachedSize_));
  cachedKey_ = CurrentKey();
  cachedText_ = text_;
  cacheValid_ = true;
  return cachedLayout_;
}

int Text::usedFontSize() {
  layout();
  return cachedSize_;
}

float Text::preferredWidth() {
  Font* font = ResolvedFont();
  if (text_.empty() || fontSize_ <= 0 || font == nullptr) return 0.0f;
  float widest = 0.0f;
  for (const auto& line : TextLayout::BreakLines(Utf8::Decode(text_), *font, fontSize_)) {
    widest = std::max(widest, line.width);
  }
  return widest;
}

float Text::preferredHeight() {
  const TextSettings s = SettingsAt(fontSize_);
  if (text_.empty() || fontSize_ <= 0 || s.font == nullptr) return 0.0f;
  const float width = s.wrap ? std::max(s.rect.width, 0.0f) : std::numeric_limits<float>::infinity();
  const auto lines = TextLayout::BreakLines(Utf8::Decode(text_), *s.font, fontSize_, width);
  return TextLayout::BlockHeight(static_cast<int>(lines.size()), *s.font, fontSize_, lineSpacing_);
}

void Text::Paint(UiPainter& painter) {
  if (rectTransform() == nullptr) return;
  const Color color = drawColor();
  for (const GlyphQuad& q : layout().quads()) {
    const Rect& a = q.area;
    // Both arrays run lower left, upper left, upper right, lower right, the order AddQuad takes,
    // so each corner keeps its own atlas point.
    const Vector2 corners[4] = {{a.xMin(), a.yMin()}, {a.xMin(), a.yMax()}, {a.xMax(), a.yMax()}, {a.xMax(), a.yMin()}};
    const Rect& uv = q.uv;
    const Vector2 uvs[4] = {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()},
                            {uv.xMax(), uv.yMin()}};
    painter.AddQuad(q.texture, corners, uvs, color, true);
  }
}

}  // namespace engine
