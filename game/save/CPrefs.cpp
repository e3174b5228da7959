/*
 * Turns doubles into text and back so that the preference store, which holds them as strings,
 * gives back the value that was saved. Writing splits the magnitude into digits and a decimal
 * exponent and lays them out in positional or exponent form. Reading trims the text, handles the
 * sign itself and leaves the rest to from_chars, so no locale plays a part. Strings pass through
 * the cipher when the shared switch is on, while doubles go straight to the store.
 */
#include "game/save/CPrefs.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "game/save/EncryptHelper.h"

namespace game {
namespace {

// The digits and decimal exponent of value written with the given significant digits.
struct Scientific {
  std::string digits;  // without trailing zeros, at least one digit
  int exponent = 0;    // value = 0.d1d2... x 10^(exponent + 1), i.e. d1.d2... x 10^exponent
};

Scientific ToScientific(double magnitude, int significant) {
  char buffer[64];
  // The precision argument counts digits after the point, hence one less than the significant
  // digits.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                    significant - 1);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const auto e = text.find('e');
  Scientific s;
  for (char c : text.substr(0, e)) {
    if (c != '.') s.digits += c;
  }
  while (s.digits.size() > 1 && s.digits.back() == '0') s.digits.pop_back();
  const std::string_view exponent = text.substr(e + 1);
  // from_chars refuses a leading plus, which to_chars writes before a non-negative exponent, so it
  // is stepped over; a minus is read as part of the number.
  std::from_chars(exponent.data() + (exponent.front() == '+' ? 1 : 0), exponent.data() + exponent.size(), s.exponent);
  return s;
}

double Parse(std::string_view text, bool& ok) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "12abc" yields 12 without an error;
  // the end test is what refuses it.
  ok = error == std::errc() && end == text.data() + text.size();
  return value;
}

// Digits "125" with exponent 1 give "12.5", "12" with exponent 3 is padded to "1200", and "5" with
// exponent -2 becomes "0.05".
std::string Positional(const Scientific& s) {
  const int point = s.exponent + 1;  // digits before the decimal point
  if (point <= 0) return "0." + std::string(static_cast<std::size_t>(-point), '0') + s.digits;
  if (static_cast<std::size_t>(point) >= s.digits.size()) {
    return s.digits + std::string(static_cast<std::size_t>(point) - s.digits.size(), '0');
  }
  return s.digits.substr(0, static_cast<std::size_t>(point)) + "." + s.digits.substr(static_cast<std::size_t>(point));
}

std::string Exponential(const Scientific& s) {
  std::string text = s.digits.substr(0, 1);
  if (s.digits.size() > 1) text += "." + s.digits.substr(1);
  const int magnitude = std::abs(s.exponent);
  text += s.exponent < 0 ? "E-" : "E+";
  if (magnitude < 10) text += '0';
  return text + std::to_string(magnitude);
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

bool CPrefs::_useRijndael = false;

bool CPrefs::HasKey(const std::string& key) { return engine::PlayerPrefs::HasKey(key); }

void CPrefs::SetString(const std::string& key, const std::string& value) {
  // The stored text carries no mark of being enciphered, so a value must be read with the switch
  // as it was when written.
  engine::PlayerPrefs::SetString(key, _useRijndael ? encrypt(key, value) : value);
}

std::string CPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  if (!HasKey(key)) return defaultValue;
  return _useRijndael ? decrypt(key) : engine::PlayerPrefs::GetString(key, "");
}

void CPrefs::SetDouble(const std::string& key, double value) {
  engine::PlayerPrefs::SetString(key, DoubleToString(value));
}

double CPrefs::GetDouble(const std::string& key, double defaultValue) {
  // The default takes the same trip through text as a saved value. A key that is present but
  // unreadable gives 0, not the default.
  return StringToDouble(HasKey(key) ? engine::PlayerPrefs::GetString(key, "") : DoubleToString(defaultValue));
}

std::string CPrefs::DoubleToString(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  const std::string sign = std::signbit(value) ? "-" : "";
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0) return sign + "0";
  Scientific s = ToScientific(magnitude, 15);
  bool ok = false;
  // Writes the digits as a whole number with a shifted exponent: 12.5 has digits "125" and
  // exponent 1, which gives "125e-1".
  const std::string exact15 = s.digits + "e" + std::to_string(s.exponent - static_cast<int>(s.digits.size()) + 1);
  // The sum 0.1 + 0.2 reads back from 15 digits as 0.3, a different double, so it is written with
  // 17 as "0.30000000000000004".
  if (Parse(exact15, ok) != magnitude) s = ToScientific(magnitude, 17);
  const bool exponential = s.exponent >= 15 || s.exponent < -5;
  return sign + (exponential ? Exponential(s) : Positional(s));
}

double CPrefs::StringToDouble(const std::string& text) {
  const auto value = TryStringToDouble(text);
  if (!value) engine::Log::Warning("Saved number \"{}\" is not a decimal number; it reads as 0", text);
  return value.value_or(0.0);
}

std::optional<double> CPrefs::TryStringToDouble(const std::string& text) {
  std::string_view number = Trim(text);
  if (number.empty()) return 0.0;
  const bool negative = number.front() == '-';
  if (number.front() == '+' || negative) number.remove_prefix(1);
  if (number == "Infinity") return negative ? -INFINITY : INFINITY;
  if (number == "NaN") return NAN;
  // One sign has been taken off already. Without this test "--5" would reach from_chars as "-5"
  // and be negated to 5.
  if (number.empty() || number.front() == '-' || number.front() == '+') return std::nullopt;
  bool ok = false;
  const double value = Parse(number, ok);
  // from_chars also accepts spellings such as "inf" and "nan"; the finite test leaves the two
  // exact words handled above as the accepted ones.
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

std::string CPrefs::encrypt(const std::string&, const std::string& data) { return EncryptHelper::DESEncrypt(data, ""); }

std::string CPrefs::decrypt(const std::string& key) {
  return EncryptHelper::DESDecrypt(engine::PlayerPrefs::GetString(key, ""), "");
}

}  // namespace game
