/*
 * Cuts table text into rows and fields and converts single cells to numbers and flags. Splitting
 * returns views into the given text, so that text must outlive the pieces. The number parsers trim
 * first, then check the whole shape by hand, and only then call std::from_chars, which alone would
 * accept a valid start followed by other characters.
 */
#include "game/startup/TableText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace game {
namespace {

// Returns at least one piece, and neighbouring separators give an empty one: "a%^%%^%b" becomes
// "a", "" and "b".
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> pieces;
  while (true) {
    const auto cut = text.find(separator);
    pieces.push_back(text.substr(0, cut));
    if (cut == std::string_view::npos) return pieces;
    text.remove_prefix(cut + separator.size());
  }
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of digits at the start of text.
std::size_t Digits(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && IsDigit(text[n])) ++n;
  return n;
}

// Whether text is exactly: digits [. digits] or . digits, then an optional exponent.
bool IsDecimalNumber(std::string_view text) {
  const std::size_t whole = Digits(text);
  text.remove_prefix(whole);
  std::size_t fraction = 0;
  if (!text.empty() && text.front() == '.') {
    text.remove_prefix(1);
    fraction = Digits(text);
    text.remove_prefix(fraction);
  }
  // One digit on either side of the point is enough, so "5." and ".5" pass and "." fails.
  if (whole + fraction == 0) return false;
  if (text.empty()) return true;
  if (text.front() != 'e' && text.front() != 'E') return false;
  text.remove_prefix(1);
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  const std::size_t exponent = Digits(text);
  // The digits must reach the end of the text: "1.5e3" passes, "1e" and "1e3x" do not.
  return exponent > 0 && exponent == text.size();
}

// std::from_chars takes a leading minus but rejects a plus, so the plus has to go first.
std::string_view WithoutPlus(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return text;
}

}  // namespace

std::vector<std::string_view> TableText::SplitRows(std::string_view text) { return Split(text, RowSeparator); }

std::vector<std::string_view> TableText::SplitFields(std::string_view row) { return Split(row, FieldSeparator); }

bool TableText::IsBlank(std::string_view text) { return Trim(text).empty(); }

std::optional<int> TableText::ParseInt(std::string_view text) {
  text = Trim(text);
  const std::string_view sign = text.substr(0, text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1);
  const std::string_view digits = text.substr(sign.size());
  // Checking the part after one sign rejects "+-5", which would otherwise lose its plus and be
  // read as -5.
  if (digits.empty() || Digits(digits) != digits.size()) return std::nullopt;
  const std::string_view number = WithoutPlus(text);
  int value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // 2147483648 has the right shape but fails here, because it does not fit an int.
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;  // out of range
  return value;
}

std::optional<float> TableText::ParseFloat(std::string_view text) {
  text = Trim(text);
  const bool hasSign = !text.empty() && (text[0] == '+' || text[0] == '-');
  // Keeps out "inf" and "nan", which std::from_chars would accept for a float.
  if (!IsDecimalNumber(text.substr(hasSign ? 1 : 0))) return std::nullopt;
  const std::string_view number = WithoutPlus(text);
  float value = 0.0f;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // A well-formed number too large for a float, such as 1e99, gives no value.
  if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<bool> TableText::ParseBool(std::string_view text) {
  text = Trim(text);
  std::string lower(text);
  // std::tolower is undefined for negative values, which a plain char can hold for bytes outside
  // ASCII, hence the cast to unsigned char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "true") return true;
  if (lower == "false") return false;
  return std::nullopt;
}

}  // namespace game
