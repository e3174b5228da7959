#pragma once

#include <string>

namespace game {

/// The cipher of enciphered preference values: single DES, ECB, PKCS #7 padding, Base64 text.
class EncryptHelper {
 public:
  /// Environment variable that overrides the key.
  static constexpr const char* KeyVariable = "CURIO_VAULT_DES_KEY";
  /// Member of the config folder's settings.json that sets the key.
  static constexpr const char* KeySetting = "des-key";
  /// Resource holding the shipped key ({"DESKey": ...}).
  static constexpr const char* KeyResource = "Settings/crypto";

  /// The key used when a caller passes none: the environment variable, else the config folder's
  /// settings.json, else the shipped setting; the first source holding 8 ASCII characters wins
  /// (a source holding anything else is reported and passed over). Empty when none does.
  static std::string DESKey();

  /// Enciphers the UTF-8 bytes of plain with key (DESKey() when key is empty) and returns the
  /// Base64 text; empty text, with an error logged, when there is no usable key.
  static std::string DESEncrypt(const std::string& plain, const std::string& key);
  /// Deciphers Base64 text with key (DESKey() when empty); empty text on any failure.
  static std::string DESDecrypt(const std::string& text, const std::string& key);
};

}  // namespace game
