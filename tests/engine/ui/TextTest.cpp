/*
 * Lays out text with the default font and checks its lines, glyph quads and sizes, and then UTF-8
 * decoding by itself. MakeText builds a text of a given rect, and the tests change one setting at
 * a time and read layout() or a preferred size again, without a step in between. Quad areas are
 * measured from the rect's centre with y up. Widths depend on the font, so most of those checks
 * are bounds, while line counts and block heights are mostly exact.
 */
#include "UiTestSupport.h"

#include "engine/scene/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine::ui_test {
namespace {

class TextTest : public UiTest {
 protected:
  Text* MakeText(const std::string& content, const Vector2& size, int fontSize = 40) {
    Text* text = MakeRect("Text", {0, 0}, size)->gameObject()->AddComponent<Text>();
    text->SetText(content);
    text->SetFontSize(fontSize);
    return text;
  }
  // The summed coverage of a glyph's texels in its atlas page.
  static float Coverage(const GlyphQuad& q) {
    const Texture2D& page = *q.texture;
    float sum = 0;
    // uv is a fraction of the page, so multiplying by the page size gives the first texel. The
    // quad's area is then taken as a size in texels, and the red channel as the coverage.
    const int x0 = static_cast<int>(q.uv.x * page.width());
    const int y0 = static_cast<int>(q.uv.y * page.height());
    for (int y = y0; y < y0 + static_cast<int>(q.area.height); ++y) {
      for (int x = x0; x < x0 + static_cast<int>(q.area.width); ++x) sum += page.GetPixel(x, y).r;
    }
    return sum;
  }
};

TEST_F(TextTest, EnglishAndChineseLinesDrawGlyphsWithCoverage) {
  ASSERT_NE(Font::Default(), nullptr);
  EXPECT_TRUE(Font::Default()->HasCharacter(U'\u5B9D'));  // the CJK fallback has the ideographs
  Text* text = MakeText("Gold Box\n\u5b9d\u7bb1\u5df2\u6253\u5f00", {800, 300});
  const TextLayout& layout = text->layout();
  ASSERT_EQ(layout.lines().size(), 2u);
  ASSERT_EQ(layout.quads().size(), 7u + 5u);  // the space draws nothing
  for (const GlyphQuad& q : layout.quads()) {
    ASSERT_NE(q.texture, nullptr);
    EXPECT_GT(q.area.width, 0);
    // An empty glyph would sum to 0; more than 10 means that something was really drawn into the
    // page.
    EXPECT_GT(Coverage(q), 10.0f);
  }
  // The Chinese line sits below the English one.
  EXPECT_LT(layout.quads().back().area.yMax(), layout.quads().front().area.yMin());

  const UiDrawList& list = Draw();
  ASSERT_FALSE(list.commands.empty());
  EXPECT_TRUE(list.commands.front().alphaMask);
  // Four vertices for each of the 12 glyphs, so the space adds none here either.
  EXPECT_EQ(list.vertices.size(), 4u * 12u);
}

TEST_F(TextTest, WrapsAtTheRectWidthBetweenWordsAndBetweenIdeographs) {
  struct Case {
    const char* name;
    std::string content;
    bool wrap;
    std::size_t minLines;
  };
  // minLines is a lower bound, as the exact breaks depend on glyph widths. Ten ideographs at size
  // 40 need roughly 400 units, so a 200 wide rect takes at least two lines even though there is no
  // space to break at.
  const std::vector<Case> cases = {
      {"words wrap", "one two three four five six seven", true, 3},
      {"ideographs wrap without spaces", "\u5b9d\u7bb1\u5df2\u6253\u5f00\u5b9d\u7bb1\u5df2\u6253\u5f00", true, 2},
      {"overflow keeps one line", "one two three four five six seven", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rect is 1000 high so that no line is cut off below and the count shows wrapping alone.
    Text* text = MakeText(c.content, {200, 1000});
    text->SetHorizontalOverflow(c.wrap ? Text::HorizontalWrapMode::Wrap : Text::HorizontalWrapMode::Overflow);
    const TextLayout& layout = text->layout();
    EXPECT_GE(layout.lines().size(), c.minLines);
    if (c.wrap) {
      for (const auto& line : layout.lines()) EXPECT_LE(line.width, 200.0f);
      // The rect is centred, so its right edge is at 100; the extra 2 allows for a glyph reaching
      // slightly past its advance.
      for (const GlyphQuad& q : layout.quads()) EXPECT_LE(q.area.xMax(), 100.0f + 2.0f);
    } else {
      EXPECT_EQ(layout.lines().size(), 1u);
      EXPECT_GT(layout.widestLine(), 200.0f);
    }
    Object::DestroyImmediate(text->gameObject());
  }
}

TEST_F(TextTest, TruncatesLinesBelowTheRectAndAligns) {
  Text* text = MakeText("a\nb\nc\nd\ne", {300, 100});
  // The size 40 here has to match MakeText's default, or the height would not be that of two lines
  // of this text.
  const float twoLines = TextLayout::BlockHeight(2, *Font::Default(), 40, 1.0f);
  // One unit more than two lines: enough to absorb rounding, too little for a third.
  static_cast<RectTransform*>(text->transform())->SetSizeDelta({300, twoLines + 1});
  EXPECT_EQ(text->layout().lines().size(), 2u);
  text->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
  EXPECT_EQ(text->layout().lines().size(), 5u);

  text->SetText("mid");
  text->SetAlignment(TextAnchor::MiddleCenter);
  // Starts from the first glyph and grows to take in the others. The tolerance of 3 is there
  // because the drawn shapes are not symmetric within their advances.
  Rect box = text->layout().quads().front().area;
  for (const GlyphQuad& q : text->layout().quads()) {
    box = Rect::MinMaxRect(std::min(box.xMin(), q.area.xMin()), std::min(box.yMin(), q.area.yMin()),
                           std::max(box.xMax(), q.area.xMax()), std::max(box.yMax(), q.area.yMax()));
  }
  EXPECT_NEAR(box.center().x, 0.0f, 3.0f);
}

TEST_F(TextTest, PreferredSizeAndBestFit) {
  Text* text = MakeText("ab", {1000, 1000});
  const float two = text->preferredWidth();
  text->SetText("abab");
  // Twice the text should be about twice as wide; 1.8 leaves room for spacing between the pairs.
  EXPECT_GT(text->preferredWidth(), two * 1.8f);
  // The rect is 1000 high, so this shows that the preferred height comes from the lines and not
  // from the rect.
  EXPECT_NEAR(text->preferredHeight(), TextLayout::BlockHeight(1, *Font::Default(), 40, 1.0f), 1e-3f);
  text->SetText("abab\nabab");
  EXPECT_NEAR(text->preferredHeight(), TextLayout::BlockHeight(2, *Font::Default(), 40, 1.0f), 1e-3f);

  text->SetText("a long line that cannot fit");
  static_cast<RectTransform*>(text->transform())->SetSizeDelta({200, 60});
  // Without wrapping, a smaller size is the one way to fit the width, so the used size must drop
  // below the 40 that was set.
  text->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
  text->SetResizeTextForBestFit(true);
  text->SetResizeTextMinSize(8);
  text->SetResizeTextMaxSize(60);
  EXPECT_LT(text->usedFontSize(), 40);
  EXPECT_GE(text->usedFontSize(), 8);
  EXPECT_LE(text->layout().widestLine(), 200.5f);
}

TEST(Utf8Test, DecodesCharactersAndReplacesMalformedBytes) {
  struct Case {
    std::string bytes;
    std::u32string expected;
  };
  // Malformed input gives one U+FFFD for each bad byte, not one for each sequence: a character cut
  // after two bytes gives two and the surrogate's three bytes give three. Decoding then goes on,
  // so the b after \xff survives. That literal is split because a hex escape would otherwise take
  // the b as another digit.
  const std::vector<Case> cases = {
      {"Gold", U"Gold"},
      {"\xe5\xae\x9d", U"\u5b9d"},
      {"\xf0\x9f\x92\xb0", U"\U0001F4B0"},
      {"a\xff" "b", U"a\uFFFD" "b"},
      {"\xe5\xae", U"\uFFFD\uFFFD"},
      {"\xc0\xaf", U"\uFFFD\uFFFD"},        // overlong '/'
      {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8::Decode(c.bytes), c.expected);
}

}  // namespace
}  // namespace engine::ui_test
