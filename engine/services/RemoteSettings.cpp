/*
 * Keeps one run's typed settings in a map and answers reads from it. Load fills a fresh map from
 * the shipped file, then the named or default file, then the overrides, and only at the end puts
 * it in place of the map that the getters search. A problem along the way does not stop the load:
 * it is logged and collected in the returned list. A getter accepts a value of another type in a
 * few cases and otherwise falls back on the caller's default.
 */
#include "engine/services/RemoteSettings.h"

#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/resources/FieldJson.h"
#include "engine/services/Folders.h"

#include <fmt/format.h>

#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string_view>
#include <variant>

namespace engine {
namespace {

using Value = FieldJson::PlainValue;
using Values = std::map<std::string, Value, std::less<>>;

Values& Settings() {
  static PerRun<Values> values;
  return values.get();
}

// The pointer leads into the map itself, so it must not be kept past the next Load, which replaces
// the contents; the getters copy the value out before they return.
const Value* Find(const std::string& key) {
  auto found = Settings().find(key);
  return found != Settings().end() ? &found->second : nullptr;
}

// from_chars stops at the first character it cannot use, so the end must be checked too: "12abc"
// parses as 12 but stops at 'a' and is refused. Empty text, a leading space or '+', and a number
// out of T's range also fail.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

// An override's text as the value a JSON file would have given: true/false, an integer, a
// finite number, a "quoted" text kept as text, or else the text itself.
Value FromOverrideText(std::string_view text) {
  if (text == "true") return true;
  if (text == "false") return false;
  // Integers are tried before doubles, so "5" is kept as an integer while "5.0" stops at the dot
  // and becomes a double. An integer too large for 64 bits also ends up as a double.
  if (std::int64_t integer = 0; ParseWhole(text, integer)) return integer;
  // from_chars also accepts "inf" and "nan"; the finite check lets these fall through and stay
  // text.
  if (double number = 0; ParseWhole(text, number) && std::isfinite(number)) return number;
  // Quotes force text: "\"5\"" gives the string 5, not a number. The size check keeps a lone quote
  // from counting as both ends.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    return std::string(text.substr(1, text.size() - 2));
  }
  return std::string(text);
}

void Report(std::vector<std::string>& problems, std::string problem) {
  Log::Warning("{}", problem);
  problems.push_back(std::move(problem));
}

void LoadFile(const std::filesystem::path& file, bool required, Values& values,
              std::vector<std::string>& problems) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) {
    // An optional file that is absent is normal and passes silently; one that exists but cannot be
    // opened is reported.
    if (required || std::filesystem::exists(file)) {
      Report(problems, fmt::format("remote settings file {} cannot be read; keeping the defaults",
                                   file.string()));
    }
    return;
  }
  const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  std::vector<std::string> found;
  const std::optional<FieldJson::PlainMembers> members = FieldJson::ReadPlain(text, file.string(), found);
  // Nothing is stored from a file that fails as a whole, so values from an earlier layer stay.
  // When members do come back, the problems found are still reported, but the values are used.
  if (!members) {
    for (const std::string& problem : found) Report(problems, problem + "; keeping the defaults");
    return;
  }
  for (std::string& problem : found) Report(problems, std::move(problem));
  for (const auto& [key, value] : *members) values.insert_or_assign(key, value);
}

void ApplyOverride(const std::string& entry, Values& values, std::vector<std::string>& problems) {
  // The split is at the first '=', so "a=b=c" gives key "a" with text "b=c", and "a=" gives an
  // empty string.
  const auto equals = entry.find('=');
  if (equals == std::string::npos) {
    Report(problems, fmt::format("remote settings override '{}' is not of the form key=value", entry));
    return;
  }
  if (equals == 0) {
    Report(problems, fmt::format("remote settings override '{}' has no key", entry));
    return;
  }
  values.insert_or_assign(entry.substr(0, equals),
                          FromOverrideText(std::string_view(entry).substr(equals + 1)));
}

}  // namespace

std::vector<std::string> RemoteSettings::Load(std::optional<std::filesystem::path> file,
                                              const std::vector<std::string>& overrides,
                                              const std::optional<std::filesystem::path>& shipped) {
  std::vector<std::string> problems;
  Values values;
  if (shipped) LoadFile(*shipped, false, values, problems);
  // A file named by the caller must be readable, while the default one may be absent; the flag
  // becomes LoadFile's required argument.
  const bool explicitFile = file.has_value();
  LoadFile(explicitFile ? *file : DefaultFile(), explicitFile, values, problems);
  for (const std::string& entry : overrides) ApplyOverride(entry, values, problems);
  Settings() = std::move(values);
  return problems;
}

std::vector<std::string> RemoteSettings::Check(const std::filesystem::path& file) {
  std::vector<std::string> problems;
  Values scratch;
  LoadFile(file, true, scratch, problems);
  return problems;
}

std::filesystem::path RemoteSettings::DefaultFile() { return Folders::ConfigLocation() / "remote-settings.json"; }

bool RemoteSettings::HasKey(const std::string& key) { return Find(key) != nullptr; }

int RemoteSettings::GetInt(const std::string& key, int defaultValue) {
  const Value* value = Find(key);
  if (value == nullptr) return defaultValue;
  if (const bool* flag = std::get_if<bool>(value)) return *flag ? 1 : 0;
  double number = 0;
  if (const auto* integer = std::get_if<std::int64_t>(value)) {
    number = static_cast<double>(*integer);
  } else if (const double* real = std::get_if<double>(value)) {
    number = *real;
  } else {
    return defaultValue;
  }
  // The range is tested before the cast, because converting a double outside int's range is
  // undefined. So 3.0 reads as 3, while 3.5 and 2147483648 give the default. Rounding of huge
  // 64-bit integers in the double does no harm, as they lie far outside int.
  const bool whole = std::isfinite(number) && std::trunc(number) == number;
  return whole && number >= INT_MIN && number <= INT_MAX ? static_cast<int>(number) : defaultValue;
}

bool RemoteSettings::GetBool(const std::string& key, bool defaultValue) {
  const Value* value = Find(key);
  if (value == nullptr) return defaultValue;
  if (const bool* flag = std::get_if<bool>(value)) return *flag;
  if (const auto* integer = std::get_if<std::int64_t>(value); integer != nullptr && (*integer == 0 || *integer == 1)) {
    return *integer == 1;
  }
  return defaultValue;
}

float RemoteSettings::GetFloat(const std::string& key, float defaultValue) {
  const Value* value = Find(key);
  if (value == nullptr) return defaultValue;
  // Large integers are rounded to the nearest float: 16777217 reads as 16777216.
  if (const auto* integer = std::get_if<std::int64_t>(value)) return static_cast<float>(*integer);
  const double* real = std::get_if<double>(value);
  // Beyond float's range the conversion has no meaning.
  if (real == nullptr || !std::isfinite(*real) || std::fabs(*real) > FLT_MAX) return defaultValue;
  return static_cast<float>(*real);
}

std::string RemoteSettings::GetString(const std::string& key, const std::string& defaultValue) {
  const Value* value = Find(key);
  // Numbers and bools are not turned into text; they give the default.
  const std::string* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
  return text != nullptr ? *text : defaultValue;
}

}  // namespace engine
