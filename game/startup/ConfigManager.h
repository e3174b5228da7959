#pragma once

#include <functional>
#include <string>

namespace game {

/// Loads the texts of every data table once an engine run and hands each to its table.
class ConfigManager {
 public:
  /// The loading state of one engine run: a new run loads the texts again.
  struct State {
    /// Whether the texts have been loaded.
    bool sInitialized = false;
    /// Optional hook applied to the detected language name before the string table is chosen.
    std::function<std::string(const std::string&)> onLanguageConvert;
  };

  /// This run's state.
  static State& Run();

  /// The text of the text resource at path, or empty text (with an error) when it is missing.
  static std::string GetConfigText(const std::string& path);
  /// The resource path of a table's text ("Tables/" + name).
  static std::string TablePath(const std::string& name);
  /// The language the string table is chosen by: the system language in lower case, with
  /// "chinese" and "chinesesimplified" both read as "chinese", passed through the hook if set.
  static std::string DetectLanguage();
  /// Loads every table's text, once per engine run.
  static void Initialize();
  /// Loads every text again and marks every table stale, within the run (after the system
  /// language changed, say).
  static void Reset();
};

}  // namespace game
