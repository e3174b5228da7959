/*
 * Turns hex text into colour channels from 0 to 1 and blends colours linearly; the blends do not
 * clamp t.
 */
#include "tools/icongen/Rgba.h"

#include "engine/core/Precondition.h"

namespace icongen {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

float HexByte(std::string_view text, size_t at) {
  const int hi = HexDigit(text[at]);
  const int lo = HexDigit(text[at + 1]);
  ENGINE_VERIFY(hi >= 0 && lo >= 0, "colour \"{}\" has a digit that is not hex; write #rrggbb or #rrggbbaa", text);
  // For example, "5C" gives 5 * 16 + 12 = 92, and 92 / 255 is about 0.36.
  return float(hi * 16 + lo) / 255.0f;
}

}  // namespace

Rgba Rgba::Hex(std::string_view text) {
  // Must come before the parsing, since HexByte reads two characters without checking the length.
  ENGINE_VERIFY(text.size() == 7 || text.size() == 9, "colour \"{}\" is not #rrggbb or #rrggbbaa", text);
  return {HexByte(text, 1), HexByte(text, 3), HexByte(text, 5), text.size() == 9 ? HexByte(text, 7) : 1.0f};
}

Rgba Rgba::Lightened(float t) const {
  return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a};
}

Rgba Mix(const Rgba& a, const Rgba& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace icongen
