/*
 * Fetches display texts by key, fills in their placeholder and writes floats in short form; Format
 * builds on Get, so an unknown key yields an empty text there too.
 */
#include "game/awards/RewardText.h"

#include "game/startup/StringTemplate.h"

#include "engine/core/Log.h"

#include <cstdio>

namespace game {
namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement containing the pattern is not
  // replaced again; from must not be empty, or the loop would not end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

std::string RewardText::Get(const std::string& key) {
  StringTemplate::RowPtr row = StringTemplate::Tem(key);
  if (!row) {
    engine::Log::Warning("StringTemplate has no text {}", key);
    return {};
  }
  std::string text = row->text;
  ReplaceAll(text, "\\n", "\n");
  return text;
}

std::string RewardText::Format(const std::string& key, const std::string& argument) {
  std::string text = Get(key);
  ReplaceAll(text, "{0}", argument);
  return text;
}

std::string RewardText::FloatText(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return buffer;
}

}  // namespace game
