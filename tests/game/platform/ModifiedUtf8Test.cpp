/*
 * Checks the conversion between standard and modified UTF-8 in both directions, first on valid
 * text that must survive the round trip, then on malformed bytes that must become U+FFFD.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/platform/ModifiedUtf8.h"

namespace game {
namespace {

TEST(ModifiedUtf8Test, ConvertsBothWaysWhereTheFormsDiffer) {
  struct Case {
    std::string what;
    std::string utf8;
    std::string modified;
  };
  // The NUL case passes a length because the literal would otherwise end at the NUL. U+1F600
  // becomes the surrogates D83D and DE00, three bytes each.
  const std::vector<Case> cases = {
      {"ASCII and quotes", "a \"b\" \\c", "a \"b\" \\c"},
      {"Chinese", "保险箱", "保险箱"},
      {"NUL", std::string("a\0b", 3), "a\xC0\x80" "b"},
      {"beyond U+FFFF", "\xF0\x9F\x98\x80", "\xED\xA0\xBD\xED\xB8\x80"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ModifiedUtf8::FromUtf8(c.utf8), c.modified);
    EXPECT_EQ(ModifiedUtf8::ToUtf8(c.modified), c.utf8);
  }
}

TEST(ModifiedUtf8Test, MalformedInputBecomesReplacementCharacters) {
  const std::string bad = "\xEF\xBF\xBD";
  struct Case {
    std::string what;
    std::string in;
    std::string fromUtf8;
    std::string toUtf8;
  };
  // The two directions disagree where a form is legal in only one encoding, such as C0 80 or
  // four-byte sequences.
  const std::vector<Case> cases = {
      {"stray byte", "a\xFF", "a" + bad, "a" + bad},
      {"cut short", "b\xE4\xBF", "b" + bad + bad, "b" + bad + bad},
      {"overlong NUL", "\xC0\x80", bad + bad, std::string(1, '\0')},
      {"lone high surrogate", "\xED\xA0\xBD", bad, bad},
      {"lone low surrogate", "\xED\xB8\x80x", bad + "x", bad + "x"},
      {"four bytes", "\xF0\x9F\x98\x80", "\xED\xA0\xBD\xED\xB8\x80", bad},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ModifiedUtf8::FromUtf8(c.in), c.fromUtf8);
    EXPECT_EQ(ModifiedUtf8::ToUtf8(c.in), c.toUtf8);
  }
}

}  // namespace
}  // namespace game
