#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The player's language as a lowercase English name ("english", "chinesesimplified", ...).
class SystemLanguage {
 public:
  /// Reads one environment variable; nullopt when unset.
  using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

  /// The override if set, else the language of LC_ALL, LC_MESSAGES or LANG (the first one that
  /// is set, not empty and not "C"/"POSIX"), else "unknown". An empty lookup reads the process
  /// environment.
  static std::string Get(const EnvLookup& lookup = {});
  /// The language name of a locale text such as "en_US.UTF-8", "zh_TW" or "fr"; "unknown" when
  /// the language is not in the table.
  static std::string FromLocale(std::string_view locale);
  /// Whether language is a name of the table ("german", "chinesesimplified") or a locale of one
  /// of its languages ("de_DE"), in any case.
  static bool IsKnown(std::string_view language);
  /// Every language name Get can answer besides "unknown", sorted.
  static std::vector<std::string> KnownNames();
  /// Forces the language (a name such as "german" or a locale such as "de_DE"); nullopt clears it.
  static void SetOverride(std::optional<std::string> language);
};

}  // namespace engine
