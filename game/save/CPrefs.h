#pragma once

#include <optional>
#include <string>

namespace game {

/// Preference values that the game keeps as text: the gold balance and the time stamps of timed
/// actions (doubles as text). Strings can be stored enciphered; the switch is off, so every value
/// is stored in the clear. Nothing here flushes the store; the callers save after their writes.
class CPrefs {
 public:
  /// When true, string values are stored enciphered. Nothing turns it on.
  static bool _useRijndael;

  /// Whether the store has the key.
  static bool HasKey(const std::string& key);
  /// Stores a string (enciphered when the switch is on).
  static void SetString(const std::string& key, const std::string& value);
  /// The string under key, or defaultValue when the key is absent.
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  /// Stores a double as its text form (never enciphered).
  static void SetDouble(const std::string& key, double value);
  /// The double under key, or defaultValue when the key is absent.
  static double GetDouble(const std::string& key, double defaultValue);
  /// GetDouble(key, 0).
  static double GetDouble(const std::string& key) { return GetDouble(key, 0.0); }

  /// The shortest exact text of a double: 15 significant digits when they read back to the same
  /// double, else 17; "." decimal point; exponent form ("1E+15", "1.5E-06") when the decimal
  /// exponent is 15 or more or below -5.
  static std::string DoubleToString(double value);
  /// Reads the text form (any locale-independent decimal text); empty or unreadable text gives 0.
  static double StringToDouble(const std::string& text);
  /// The double of a text form; empty text reads as 0, unreadable text as none.
  static std::optional<double> TryStringToDouble(const std::string& text);

  /// The enciphered form of data (the key argument is not used).
  static std::string encrypt(const std::string& key, const std::string& data);
  /// The deciphered string stored under key (empty when absent or undecipherable).
  static std::string decrypt(const std::string& key);
};

}  // namespace game
