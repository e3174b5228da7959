/*
 * Enciphers and deciphers preference strings, turning the cipher's bytes into Base64 so that they
 * can be stored as text. A key given by the caller is used as it is; without one, the key sources
 * are tried in a fixed order and the first usable key wins. Key problems are logged with the name
 * of their source, and failures reach the caller as an empty string rather than an exception.
 */
#include "game/save/EncryptHelper.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/services/Base64.h"
#include "engine/services/Des.h"
#include "engine/services/Folders.h"

namespace game {
namespace {

constexpr std::size_t kKeyLength = 8;

bool IsUsableKey(const std::string& key) {
  // Accepts the printable ASCII range, space to tilde. Bytes above 0x7f fail whether char is
  // signed or not, since they compare either as negative or as too large.
  return key.size() == kKeyLength &&
         std::all_of(key.begin(), key.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

// The string member of a JSON object text, if present.
std::optional<std::string> Member(const std::string& text, const char* member, const std::string& where) {
  // With exceptions switched off, malformed text comes back as a discarded value, which the next
  // test catches.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    engine::Log::Error("{} is not a JSON object; its DES key is ignored", where);
    return std::nullopt;
  }
  const auto found = json.find(member);
  // A missing member is no error: the search goes on to the next source without a log line.
  if (found == json.end()) return std::nullopt;
  if (!found->is_string()) {
    engine::Log::Error("{}: \"{}\" is not a text; it is ignored", where, member);
    return std::nullopt;
  }
  return found->get<std::string>();
}

std::optional<std::string> FromEnvironment() {
  const char* value = std::getenv(EncryptHelper::KeyVariable);
  if (value == nullptr) return std::nullopt;
  // A variable that is set counts as found whatever it holds; DESKey() then judges the value and
  // reports an unusable one.
  return std::string(value);
}

std::optional<std::string> FromConfigFolder() {
  const auto file = engine::Folders::Config() / "settings.json";
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Member(text, EncryptHelper::KeySetting, file.string());
}

std::optional<std::string> FromContent() {
  const auto asset = engine::Resources::Load<engine::TextAsset>(EncryptHelper::KeyResource);
  if (!asset) return std::nullopt;
  return Member(asset->text(), "DESKey", std::string(EncryptHelper::KeyResource) + ".json");
}

// The span does not own its bytes, so the string must outlive it. In DESDecrypt the temporary key
// lasts until the end of the full expression, which covers the cipher call.
std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string KeyOrDefault(const std::string& key) { return key.empty() ? EncryptHelper::DESKey() : key; }

}  // namespace

std::string EncryptHelper::DESKey() {
  // The order of the table is the order of precedence. Nothing is cached, so a changed source
  // takes effect at the next call.
  const std::pair<const char*, std::optional<std::string> (*)()> sources[] = {
      {"the environment variable CURIO_VAULT_DES_KEY", FromEnvironment},
      {"des-key of the config folder's settings.json", FromConfigFolder},
      {"the shipped Settings/crypto.json", FromContent},
  };
  for (const auto& [name, read] : sources) {
    const auto key = read();
    if (!key) continue;
    if (IsUsableKey(*key)) return *key;
    engine::Log::Error("The DES key from {} is not 8 ASCII characters; it is ignored", name);
  }
  return {};
}

std::string EncryptHelper::DESEncrypt(const std::string& plain, const std::string& key) {
  const std::string usedKey = KeyOrDefault(key);
  const auto cipher = engine::Des::EncryptEcbPkcs7(Bytes(plain), Bytes(usedKey));
  if (!cipher) {
    engine::Log::Error("Cannot encipher a preference value: no usable DES key");
    return {};
  }
  return engine::Base64::Encode(*cipher);
}

std::string EncryptHelper::DESDecrypt(const std::string& text, const std::string& key) {
  const auto cipher = engine::Base64::Decode(text);
  // Nothing is logged here, and an enciphered empty text also deciphers to an empty string, so the
  // result alone does not show a failure.
  if (!cipher) return {};
  const auto plain = engine::Des::DecryptEcbPkcs7(*cipher, Bytes(KeyOrDefault(key)));
  if (!plain) return {};
  return std::string(plain->begin(), plain->end());
}

}  // namespace game
