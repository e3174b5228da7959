/*
 * Turns the sound table's text into rows of key and clip path. The text is split into rows, then
 * fields, and the first two fields are trimmed and checked; later fields are ignored. One bad row
 * throws, so the caller gets the full list or none.
 */
#include "tools/soundgen/SoundTable.h"

#include <stdexcept>
#include <string_view>

namespace soundgen {
namespace {

// Keeps empty parts and returns at least one, so fields[0] exists even without a separator.
std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  while (true) {
    const std::size_t end = text.find(separator, begin);
    parts.emplace_back(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
    if (end == std::string_view::npos) return parts;
    begin = end + separator.size();
  }
}

std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::vector<SoundRow> ParseSoundTable(const std::string& text) {
  std::vector<SoundRow> rows;
  for (const std::string& row : Split(text, "%-%")) {
    // Skips blank rows, such as the one after a trailing separator.
    if (Trim(row).empty()) continue;
    const std::vector<std::string> fields = Split(row, "%^%");
    SoundRow parsed{Trim(fields[0]), fields.size() > 1 ? Trim(fields[1]) : std::string()};
    if (parsed.key.empty() || parsed.clipPath.empty() || parsed.clipPath.find("..") != std::string::npos) {
      throw std::runtime_error("row '" + Trim(row) + "' has no usable key and clip path");
    }
    rows.push_back(std::move(parsed));
  }
  return rows;
}

}  // namespace soundgen
