#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutChanges.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>

namespace engine {

class Font;

/// Draws a UTF-8 string in its rect with a font (by default the system Latin font with a CJK
/// fallback): explicit "\n" breaks, word wrapping or overflow sideways, truncation or overflow
/// downward, alignment, line spacing and an optional best fit that shrinks the size until the
/// text fits. The layout is cached until the text, its settings or its rect change.
class Text : public Graphic, public ILayoutElement {
 public:
  /// What happens to lines wider than the rect.
  enum class HorizontalWrapMode { Wrap, Overflow };
  /// What happens to lines below the rect.
  enum class VerticalWrapMode { Truncate, Overflow };

  static void DeclareFields(Fields& f);

  /// The string shown (UTF-8).
  const std::string& text() const { return text_; }
  void SetText(std::string text) { LayoutChanges::Assign(text_, std::move(text)); }
  /// The font (nullptr: the default font).
  const std::shared_ptr<Font>& font() const { return font_; }
  void SetFont(std::shared_ptr<Font> font) { LayoutChanges::Assign(font_, std::move(font)); }
  /// The size in canvas units (pixels of the reference resolution).
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { LayoutChanges::Assign(fontSize_, size); }
  /// Distance between baselines as a multiple of the font's line height.
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { LayoutChanges::Assign(lineSpacing_, spacing); }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { LayoutChanges::Assign(alignment_, alignment); }
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode) { LayoutChanges::Assign(horizontalOverflow_, mode); }
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode mode) { LayoutChanges::Assign(verticalOverflow_, mode); }
  /// Whether the size shrinks (down to resizeTextMinSize) or grows (up to resizeTextMaxSize) to fit.
  bool resizeTextForBestFit() const { return resizeTextForBestFit_; }
  void SetResizeTextForBestFit(bool bestFit) { LayoutChanges::Assign(resizeTextForBestFit_, bestFit); }
  int resizeTextMinSize() const { return resizeTextMinSize_; }
  void SetResizeTextMinSize(int size) { LayoutChanges::Assign(resizeTextMinSize_, size); }
  int resizeTextMaxSize() const { return resizeTextMaxSize_; }
  void SetResizeTextMaxSize(int size) { LayoutChanges::Assign(resizeTextMaxSize_, size); }

  /// The width of the widest line without wrapping.
  float preferredWidth() override;
  /// The height of all lines, wrapped at the rect's width when wrapping.
  float preferredHeight() override;
  /// The layout of the current text in the current rect (glyph quads in local space).
  const TextLayout& layout();
  /// The size used by the last layout (differs from fontSize with best fit).
  int usedFontSize();

  void Paint(UiPainter& painter) override;
  void OnEnable() override { LayoutChanges::Note(); }
  void OnDisable() override { LayoutChanges::Note(); }

 private:
  // What a layout is made from besides the text, cheap to make and compare every frame.
  struct CacheKey {
    const Font* font = nullptr;
    int fontSize = 0;
    float lineSpacing = 0.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
    VerticalWrapMode vertical = VerticalWrapMode::Truncate;
    bool bestFit = false;
    int minSize = 0;
    int maxSize = 0;
    Rect rect;
    bool operator==(const CacheKey&) const = default;
  };

  Font* ResolvedFont();
  CacheKey CurrentKey();
  // True when the kept layout was made for the current text and settings.
  bool CacheMatches();
  TextSettings SettingsAt(int size);
  int BestFitSize(const std::u32string& codepoints);

  std::string text_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 14;
  float lineSpacing_ = 1.0f;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  bool resizeTextForBestFit_ = false;
  int resizeTextMinSize_ = 10;
  int resizeTextMaxSize_ = 40;

  CacheKey cachedKey_;
  std::string cachedText_;
  bool cacheValid_ = false;
  TextLayout cachedLayout_;
  int cachedSize_ = 0;
};

}  // namespace engine
