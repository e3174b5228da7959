/*
 * Checks how Color converts to and from hex text and HSV, and how its operators and Lerp treat
 * alpha and out-of-range input. The conversion tests walk tables of cases and print the failing
 * input. Color::Approximately is used where channels come from divisions such as 0x88 / 255, and
 * plain equality where the floats are expected to match exactly.
 */
#include "engine/math/Color.h"
#include "tests/engine/math/MathPrinters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// The # is optional, digits may be in either case, and 3, 4, 6 or 8 of them are accepted. Short
// forms double each digit, so the 8 in #F008 becomes 0x88 = 136, an alpha of about 0.53. Without
// alpha digits the alpha is 1.
TEST(ColorTest, TryParseHtmlAcceptsHexForms) {
  struct Case { std::string text; Color expected; };
  const std::vector<Case> cases = {
      {"#FF0000", Color::red()},
      {"00ff00", Color::green()},
      {"#00F", Color::blue()},
      {"fff", Color::white()},
      {"#FFFFFF00", Color(1, 1, 1, 0)},
      {"#F008", Color(1, 0, 0, 0x88 / 255.0f)},
      {"#336699CC", Color(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 0xCC / 255.0f)},
      {"#aBc", Color(0xAA / 255.0f, 0xBB / 255.0f, 0xCC / 255.0f)},
  };
  for (const Case& c : cases) {
    Color parsed = Color::clear();
    EXPECT_TRUE(Color::TryParseHtml(c.text, parsed)) << c.text;
    EXPECT_TRUE(Color::Approximately(parsed, c.expected)) << c.text << " gave " << testing::PrintToString(parsed);
  }
}

// "#-12345" and "0x123456" have an accepted length, so they fail only if each character is checked
// as a hex digit.
TEST(ColorTest, TryParseHtmlRejectsOtherTextAndKeepsTheOutput) {
  const std::vector<std::string> bad = {"", "#", "#12", "#12345", "#1234567", "#123456789", "#GG0000",
                                        "##FFF", " #FFF", "#FFF ", "red", "#-12345", "0x123456"};
  for (const std::string& text : bad) {
    Color out = Color::gray();
    EXPECT_FALSE(Color::TryParseHtml(text, out)) << '"' << text << '"';
    EXPECT_EQ(out, Color::gray()) << text;
  }
}

TEST(ColorTest, HtmlTextRoundTrips) {
  EXPECT_EQ(Color(1, 0.5f, 0, 1).ToHtmlRGBA(), "FF8000FF");
  EXPECT_EQ(Color(2, -1, 0.2f, 0).ToHtmlRGBA(), "FF003300");
  EXPECT_EQ(Color::green().ToHtmlRGB(), "00FF00");
  Color parsed;
  ASSERT_TRUE(Color::TryParseHtml(Color(0.2f, 0.4f, 0.6f, 0.8f).ToHtmlRGBA(), parsed));
  EXPECT_TRUE(Color::Approximately(parsed, Color(0.2f, 0.4f, 0.6f, 0.8f)));
}

// Hue is a fraction of a full turn, so 1/6 is yellow. For (0.5, 0.5, 0.8) the smallest channel is
// 0.8 * (1 - 0.5) = 0.4.
TEST(ColorTest, HsvConversions) {
  struct Case { float h, s, v; Color rgb; };
  const std::vector<Case> cases = {
      {0.0f, 1.0f, 1.0f, Color::red()},       {1.0f / 3.0f, 1.0f, 1.0f, Color::green()},
      {2.0f / 3.0f, 1.0f, 1.0f, Color::blue()}, {1.0f / 6.0f, 1.0f, 1.0f, Color(1, 1, 0)},
      {0.0f, 0.0f, 0.5f, Color::gray()},       {0.5f, 0.5f, 0.8f, Color(0.4f, 0.8f, 0.8f)},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Color::Approximately(Color::HSVToRGB(c.h, c.s, c.v), c.rgb)) << c.h << " " << c.s << " " << c.v;
    // Starting at -1 shows up an output left unwritten, as grey must still report hue 0 and
    // saturation 0.
    float h = -1, s = -1, v = -1;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5f);
    EXPECT_NEAR(s, c.s, 1e-5f);
    EXPECT_NEAR(v, c.v, 1e-5f);
  }
  EXPECT_TRUE(Color::Approximately(Color::HSVToRGB(1.25f, 1, 1), Color::HSVToRGB(0.25f, 1, 1)));
}

TEST(ColorTest, ArithmeticAndInterpolation) {
  EXPECT_EQ(Color(), Color::black());
  EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.0f);
  EXPECT_EQ(Color(1, 0.5f, 0.25f, 1) * Color(0.5f, 0.5f, 0.5f, 0.5f), Color(0.5f, 0.25f, 0.125f, 0.5f));
  // A scalar scales alpha too, whereas the sums below keep it at 1 + 1 - 1 = 1.
  EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(Color::red() + Color::blue() - Color::black(), Color(1, 0, 1, 1));
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color::gray());
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
  EXPECT_EQ(Color::grey(), Color::gray());
}

}  // namespace
}  // namespace engine
