/*
 * Feeds the data tables with their texts. The first lookup in a table calls Initialize, which
 * loads the texts and stores them; each table parses its own text later, when a lookup needs it.
 */
#include "game/startup/ConfigManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/services/SystemLanguage.h"
#include "game/startup/AwardTemplate.h"
#include "game/startup/ExpTemplate.h"
#include "game/startup/MapTemplate.h"
#include "game/startup/MessageTemplate.h"
#include "game/startup/PasswordTemplate.h"
#include "game/startup/SoundTemplate.h"
#include "game/startup/StringTemplate.h"

namespace game {

ConfigManager::State& ConfigManager::Run() {
  static engine::PerRun<State> state;
  return state.get();
}

std::string ConfigManager::GetConfigText(const std::string& path) {
  const auto asset = engine::Resources::Load<engine::TextAsset>(path);
  if (!asset) {
    engine::Log::Error("Data table text \"{}\" is missing", path);
    // Empty text leaves the table without rows, and its first lookup logs a warning.
    return {};
  }
  return asset->text();
}

std::string ConfigManager::TablePath(const std::string& name) { return "Tables/" + name; }

std::string ConfigManager::DetectLanguage() {
  std::string language = engine::SystemLanguage::Get();
  // The cast to unsigned char matters because tolower is undefined for negative values.
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (language == "chinesesimplified") language = "chinese";
  // The hook sees the lower-case, already merged name. Its result is compared exactly with
  // "chinese", so it must be lower case too.
  if (const auto& convert = Run().onLanguageConvert) language = convert(language);
  return language;
}

void ConfigManager::Initialize() {
  State& s = Run();
  if (s.sInitialized) return;
  // Set before the work, so a table lookup made by the language hook returns here instead of
  // starting a second load.
  s.sInitialized = true;
  const std::string language = DetectLanguage();
  AwardTemplate::SetSerializeCsv(GetConfigText(TablePath("AwardTemplate")));
  ExpTemplate::SetSerializeCsv(GetConfigText(TablePath("ExpTemplate")));
  MapTemplate::SetSerializeCsv(GetConfigText(TablePath("MapTemplate")));
  MessageTemplate::SetSerializeCsv(GetConfigText(TablePath("MessageTemplate")));
  PasswordTemplate::SetSerializeCsv(GetConfigText(TablePath("PasswordTemplate")));
  SoundTemplate::SetSerializeCsv(GetConfigText(TablePath("SoundTemplate")));
  StringTemplate::SetSerializeCsv(
      GetConfigText(TablePath(language == "chinese" ? "StringTemplate_Chinese" : "StringTemplate")));
}

void ConfigManager::Reset() {
  // Only the flag is cleared; a language hook that was set stays in force.
  Run().sInitialized = false;
  Initialize();
}

}  // namespace game
