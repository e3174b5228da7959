/*
 * Pins down how a locale string, the locale environment variables and an override become a
 * lower-case language name. Get is handed a lookup function, so each case supplies its own
 * variables instead of depending on the machine. The override outlives a single Get call, so the
 * test that sets it also clears it, or later calls would still see it.
 */
#include "engine/services/SystemLanguage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(SystemLanguageTest, LocalesMapToLanguageNames) {
  // Letter case and any suffix after a dot or @ make no difference. For Chinese the region or
  // script decides: CN and SG give simplified, TW, HK and Hant traditional, and a bare zh stays
  // plain "chinese".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"en_US.UTF-8", "english"},
      {"EN_gb", "english"},
      {"fr", "french"},
      {"de_DE", "german"},
      {"ja_JP.UTF-8", "japanese"},
      {"ko_KR.EUC-KR", "korean"},
      {"es_MX", "spanish"},
      {"pt_BR.UTF-8", "portuguese"},
      {"ru_RU.KOI8-R", "russian"},
      {"it_IT@euro", "italian"},
      {"nb_NO", "norwegian"},
      {"zh_CN.UTF-8", "chinesesimplified"},
      {"zh_SG", "chinesesimplified"},
      {"zh_TW.Big5", "chinesetraditional"},
      {"zh_HK", "chinesetraditional"},
      {"zh-Hant", "chinesetraditional"},
      {"zh", "chinese"},
      {"xx_YY", "unknown"},
      {"", "unknown"},
  };
  for (const auto& [locale, name] : cases) EXPECT_EQ(SystemLanguage::FromLocale(locale), name) << locale;
}

struct EnvironmentCase {
  const char* label;
  std::map<std::string, std::string> variables;
  const char* language;
};

TEST(SystemLanguageTest, TheFirstMeaningfulLocaleVariableDecides) {
  const std::vector<EnvironmentCase> cases = {
      {"LC_ALL first", {{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, "japanese"},
      {"empty LC_ALL skipped", {{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, "german"},
      {"LANG last", {{"LANG", "zh_TW.UTF-8"}}, "chinesetraditional"},
      {"C and POSIX skipped", {{"LC_ALL", "C"}, {"LC_MESSAGES", "POSIX"}, {"LANG", "ko_KR"}}, "korean"},
      {"C.UTF-8 skipped", {{"LC_ALL", "C.UTF-8"}, {"LANG", "es_ES"}}, "spanish"},
      {"only C", {{"LANG", "C"}}, "unknown"},
      {"nothing set", {}, "unknown"},
  };
  for (const EnvironmentCase& c : cases) {
    // An absent name gives nullopt while a variable set to "" gives an empty string, so the
    // skipping of empty values is tested apart from missing ones.
    const auto lookup = [&c](const std::string& name) -> std::optional<std::string> {
      auto found = c.variables.find(name);
      return found != c.variables.end() ? std::optional<std::string>(found->second) : std::nullopt;
    };
    EXPECT_EQ(SystemLanguage::Get(lookup), c.language) << c.label;
  }
}

TEST(SystemLanguageTest, AnOverrideWinsAsANameOrALocale) {
  const auto english = [](const std::string& name) -> std::optional<std::string> {
    return name == "LANG" ? std::optional<std::string>("en_US.UTF-8") : std::nullopt;
  };
  // An unrecognised override gives "unknown"; it does not fall back to the English found in LANG.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"chinesetraditional", "chinesetraditional"},
      {"German", "german"},
      {"zh_CN", "chinesesimplified"},
      {"fr_FR.UTF-8", "french"},
      {"klingon", "unknown"},
  };
  for (const auto& [given, language] : cases) {
    SystemLanguage::SetOverride(given);
    EXPECT_EQ(SystemLanguage::Get(english), language) << given;
  }
  SystemLanguage::SetOverride(std::nullopt);
  EXPECT_EQ(SystemLanguage::Get(english), "english");
}

}  // namespace
}  // namespace engine
