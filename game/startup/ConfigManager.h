#pragma once

#include <functional>
#include <string>

namespace game {

/// Loads the texts of every data table once and hands each to its table.
class ConfigManager {
 public:
  /// Whether the texts have been loaded.
  static bool sInitialized;
  /// Optional hook applied to the detected language name before the string table is chosen.
  static std::function<std::string(const std::string&)> onLanguageConvert;

  /// The text of the text resource at path, or empty text (with an error) when it is missing.
  static std::string GetConfigText(const std::string& path);
  /// The resource path of a table's text ("Tables/" + name).
  static std::string TablePath(const std::string& name);
  /// The language the string table is chosen by: the system language in lower case, with
  /// "chinese" and "chinesesimplified" both read as "chinese", passed through the hook if set.
  static std::string DetectLanguage();
  /// Loads every table's text, once per process.
  static void Initialize();
  /// Loads every text again and marks every table stale.
  static void Reset();
};

}  // namespace game
