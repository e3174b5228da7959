/*
 * Converts between standard and modified UTF-8 by decoding one sequence at a time to a code point
 * and encoding it again in the other form. The shared reader lets surrogates through, and each
 * direction then applies its own rule: one replaces them, the other joins them in pairs.
 */
#include "game/platform/ModifiedUtf8.h"

namespace game {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

/// Reads one sequence of one to four bytes at `at` and moves past it; a malformed sequence
/// yields U+FFFD and moves past its first byte only. The two-byte NUL, the one overlong form
/// allowed, is read only in modified text. Surrogates come back as they are: the callers decide
/// whether they belong.
char32_t ReadSequence(std::string_view text, std::size_t& at, bool modified) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  int length = 0;
  char32_t value = 0;
  // The least value that needs this length; anything below it is an overlong form.
  char32_t smallest = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    ++at;
    return kReplacement;
  }
  // A sequence cut off by the end of the text costs one byte per step: a final E2 82 yields two
  // U+FFFD, one for each byte.
  if (at + length > text.size()) {
    ++at;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    if (!IsContinuation(byte(i))) {
      ++at;
      return kReplacement;
    }
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    value = (value << 6) | (byte(i) & 0x3F);
  }
  const bool modifiedNul = modified && length == 2 && value == 0;
  // C0 AF, for example, decodes to 0x2F, below 0x80, and is refused.
  if ((value < smallest && !modifiedNul) || value > 0x10FFFF) {
    ++at;
    return kReplacement;
  }
  at += length;
  return value;
}

// Surrogates pass through the three-byte branch unchecked; FromUtf8 relies on this to write its
// pairs.
void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string ModifiedUtf8::FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t c = ReadSequence(utf8, at, false);
    // Standard UTF-8 may not encode surrogates, so ED A0 80 becomes one U+FFFD.
    if (IsHighSurrogate(c) || IsLowSurrogate(c)) c = kReplacement;
    if (c == 0) {
      out += "\xC0\x80";
    } else if (c >= 0x10000) {
      // The 20 bits above 0x10000 are split in two halves: U+1F600 gives the offset 0xF600, hence
      // D83D and DE00, written as ED A0 BD ED B8 80.
      const char32_t offset = c - 0x10000;
      Append(out, 0xD800 + (offset >> 10));
      Append(out, 0xDC00 + (offset & 0x3FF));
    } else {
      Append(out, c);
    }
  }
  return out;
}

std::string ModifiedUtf8::ToUtf8(std::string_view modified) {
  std::string out;
  out.reserve(modified.size());
  for (std::size_t at = 0; at < modified.size();) {
    char32_t c = ReadSequence(modified, at, true);
    if (c >= 0x10000) {
      c = kReplacement;  // four-byte forms never appear in modified UTF-8
    } else if (IsHighSurrogate(c)) {
      // The look-ahead moves its own position, so a sequence that is no low surrogate is not
      // consumed and is read again in the next round.
      std::size_t next = at;
      const char32_t low = next < modified.size() ? ReadSequence(modified, next, true) : 0;
      if (IsLowSurrogate(low)) {
        // Reverses the split: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        at = next;
      } else {
        c = kReplacement;
      }
    } else if (IsLowSurrogate(c)) {
      c = kReplacement;
    }
    Append(out, c);
  }
  return out;
}

}  // namespace game
