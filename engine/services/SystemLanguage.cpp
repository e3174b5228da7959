/*
 * Works out the player's language name from a forced value or from locale variables. Get looks at
 * the override first, then at the environment, and passes the first usable locale to FromLocale,
 * which splits it into lowercase subtags and looks the first one up in a table. Chinese is the
 * exception, as its later subtags pick the variant. The override is process-wide and is consulted
 * afresh by each Get.
 */
#include "engine/services/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

constexpr std::string_view kUnknown = "unknown";

// ISO 639-1 codes (and a few legacy aliases) to the names the game compares against.
constexpr std::array<std::pair<std::string_view, std::string_view>, 48> kLanguages = {{
    {"af", "afrikaans"},  {"ar", "arabic"},     {"be", "belarusian"}, {"bg", "bulgarian"},
    {"ca", "catalan"},    {"cs", "czech"},      {"da", "danish"},     {"de", "german"},
    {"el", "greek"},      {"en", "english"},    {"es", "spanish"},    {"et", "estonian"},
    {"eu", "basque"},     {"fa", "persian"},    {"fi", "finnish"},    {"fo", "faroese"},
    {"fr", "french"},     {"he", "hebrew"},     {"iw", "hebrew"},     {"hi", "hindi"},
    {"hr", "croatian"},   {"hu", "hungarian"},  {"id", "indonesian"}, {"in", "indonesian"},
    {"is", "icelandic"},  {"it", "italian"},    {"ja", "japanese"},   {"ko", "korean"},
    {"lt", "lithuanian"}, {"lv", "latvian"},    {"ms", "malay"},      {"nb", "norwegian"},
    {"nl", "dutch"},      {"nn", "norwegian"},  {"no", "norwegian"},  {"pl", "polish"},
    {"pt", "portuguese"}, {"ro", "romanian"},   {"ru", "russian"},    {"sk", "slovak"},
    {"sl", "slovenian"},  {"sr", "serbian"},    {"sv", "swedish"},    {"th", "thai"},
    {"tr", "turkish"},    {"uk", "ukrainian"},  {"vi", "vietnamese"}, {"zh", "chinese"},
}};

// These are compared with subtags that Subtags has already lowercased, so new entries must be
// lowercase too.
constexpr std::array<std::string_view, 4> kSimplifiedTags = {"cn", "sg", "my", "hans"};
constexpr std::array<std::string_view, 4> kTraditionalTags = {"tw", "hk", "mo", "hant"};

std::optional<std::string>& Override() {
  static std::optional<std::string> language;
  return language;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char holding a non-ASCII byte can have.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// "zh_Hant_TW.UTF-8@x" -> {"zh", "hant", "tw"}: the codeset and modifier are dropped.
std::vector<std::string> Subtags(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  std::vector<std::string> tags;
  // A trailing separator adds no tag ("zh_" gives just "zh"), but a leading one gives an empty
  // first tag, which matches no language code.
  while (!locale.empty()) {
    const auto separator = locale.find_first_of("_-");
    tags.push_back(Lower(locale.substr(0, separator)));
    locale = separator == std::string_view::npos ? std::string_view() : locale.substr(separator + 1);
  }
  return tags;
}

// The search skips the language itself and starts at the second tag. The list must not be empty,
// or begin() + 1 would be past the end; FromLocale returns early in that case.
template <std::size_t N>
bool AnyIn(const std::vector<std::string>& tags, const std::array<std::string_view, N>& set) {
  return std::any_of(tags.begin() + 1, tags.end(), [&set](const std::string& tag) {
    return std::find(set.begin(), set.end(), tag) != set.end();
  });
}

// "zh_TW" gives chinesetraditional, "zh-Hans" gives chinesesimplified, and a bare "zh" gives plain
// chinese.
std::string ChineseVariant(const std::vector<std::string>& tags) {
  if (AnyIn(tags, kTraditionalTags)) return "chinesetraditional";
  if (AnyIn(tags, kSimplifiedTags)) return "chinesesimplified";
  return "chinese";
}

// The two Chinese variants are not in kLanguages, so they are tested separately. The name must
// already be lowercase.
bool IsKnownName(std::string_view name) {
  if (name == "chinesesimplified" || name == "chinesetraditional") return true;
  return std::any_of(kLanguages.begin(), kLanguages.end(),
                     [name](const auto& entry) { return entry.second == name; });
}

// The codeset is cut off first, so "C.UTF-8" counts as plain "C" and Get moves on to the next
// variable.
bool IsPlainCLocale(std::string_view locale) {
  const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
  return base == "C" || base == "POSIX";
}

std::optional<std::string> ProcessLookup(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

// For example, "de_AT.UTF-8" becomes {"de", "at"}, and "de" is found as german; the region plays
// no part outside Chinese.
std::string SystemLanguage::FromLocale(std::string_view locale) {
  const std::vector<std::string> tags = Subtags(locale);
  if (tags.empty()) return std::string(kUnknown);
  if (tags.front() == "zh") return ChineseVariant(tags);
  for (const auto& [code, name] : kLanguages) {
    if (code == tags.front()) return std::string(name);
  }
  return std::string(kUnknown);
}

std::string SystemLanguage::Get(const EnvLookup& lookup) {
  if (const auto& forced = Override()) {
    const std::string name = Lower(*forced);
    // Names are tried first because FromLocale knows only codes and would answer "unknown" for
    // "german". A forced text that is neither also gives "unknown", without a look at the
    // environment.
    return IsKnownName(name) ? name : FromLocale(*forced);
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::optional<std::string> value = lookup ? lookup(variable) : ProcessLookup(variable);
    // The first usable variable decides even if its language is not in the table: LC_ALL=xx gives
    // "unknown" although LANG=de_DE is set.
    if (value && !value->empty() && !IsPlainCLocale(*value)) return FromLocale(*value);
  }
  return std::string(kUnknown);
}

bool SystemLanguage::IsKnown(std::string_view language) {
  return IsKnownName(Lower(language)) || FromLocale(language) != kUnknown;
}

std::vector<std::string> SystemLanguage::KnownNames() {
  std::vector<std::string> names = {"chinesesimplified", "chinesetraditional"};
  for (const auto& [code, name] : kLanguages) names.emplace_back(name);
  // Several codes share a name, such as he and iw for hebrew. std::unique drops only neighbouring
  // duplicates, so the sort must come first.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

void SystemLanguage::SetOverride(std::optional<std::string> language) {
  Override() = std::move(language);
}

}  // namespace engine
