/*
 * Checks the content outside the game and prints one line for each problem found. The callback
 * runs CheckAssets, which chooses the content roots, registers the types and sets up an
 * Application, then hands one ContentCheckResult through the general check, the settings record
 * and the remote settings. Each step adds to its file count and problem list, from which the
 * summary and the exit code come.
 */
#include "app/RegisterTypes.h"
#include "app/ShippedContent.h"
#include "app/tool/ToolCommand.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/ContentCheck.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/services/RemoteSettings.h"
#include "game/startup/GameSetting.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>

namespace tool {
namespace {

// The settings record, read as the game reads it.
void CheckGameSetting(engine::ContentCheckResult& result) {
  const std::string path(game::GameSetting::ResourcePath);
  // Counted before the load, so a missing record shows up as one file with one problem.
  ++result.files;
  const auto asset = engine::Resources::Load<engine::TextAsset>(path);
  if (!asset) {
    result.problems.push_back(path + ".json: the settings record is missing");
    return;
  }
  game::GameSetting::FromJson(asset->text(), path + ".json", result.problems);
}

void CheckRemoteSettingsFile(const std::filesystem::path& file, engine::ContentCheckResult& result) {
  ++result.files;
  for (std::string& problem : engine::RemoteSettings::Check(file)) result.problems.push_back(std::move(problem));
}

// The shipped remote defaults, and the remote-settings file named or else the player's when there is one.
void CheckRemoteSettings(const std::string& named, engine::ContentCheckResult& result) {
  // Shipped defaults that cannot be located are passed over here, without a problem or a count.
  if (auto shipped = engine::Resources::Locate(app::kShippedRemoteSettings, typeid(engine::TextAsset))) {
    CheckRemoteSettingsFile(*shipped, result);
  }
  const std::filesystem::path file = named.empty() ? engine::RemoteSettings::DefaultFile() : std::filesystem::path(named);
  // Only the player's default file may be absent. A file named on the command line is checked even
  // when it does not exist, so a mistyped path is not silently skipped.
  if (named.empty() && !std::filesystem::exists(file)) return;
  CheckRemoteSettingsFile(file, result);
}

int CheckAssets(const std::string& folder, const std::string& remoteSettings) {
  if (folder.empty()) {
    engine::Resources::UseDefaultRoots();
  } else {
    // Content made at build time (sounds, atlases) is searched too, as the game does.
    engine::Resources::SetRoot(folder);
    engine::Resources::AddRoot(engine::Resources::GeneratedRoot());
  }
  app::RegisterAllTypes();
  // Keeps log lines from mixing with the problem list on the console.
  engine::Log::SetConsole(false);
  engine::Application engine;
  engine::ContentCheckResult result = engine::ContentCheck::Run();
  CheckGameSetting(result);
  CheckRemoteSettings(remoteSettings, result);
  for (const std::string& problem : result.problems) std::printf("%s\n", problem.c_str());
  std::printf("checked %s, %s\n", Counted(result.files, "file").c_str(), Counted(result.problems.size(), "problem").c_str());
  return result.problems.empty() ? 0 : 1;
}

}  // namespace

void RegisterAssetsCommands(CLI::App& app) {
  CLI::App* assets = app.add_subcommand("assets", "Content files");
  assets->require_subcommand(1);
  CLI::App* check = assets->add_subcommand(
      "check", "Load every prefab, scene, controller, clip and atlas, the settings record and the remote settings; report problems");
  // Static because the callback runs during parsing, after this function has returned; the
  // captureless lambda can still reach them.
  static std::string folder;
  static std::string remoteSettings;
  check->add_option("--assets", folder, "The content folder (default: the shipped and generated content)")
      ->check(CLI::ExistingDirectory);
  check->add_option("--remote-settings", remoteSettings,
                    "A remote-settings file (default: the player's remote-settings.json, when there is one)");
  check->callback([] { SetExitCode(CheckAssets(folder, remoteSettings)); });
}

}  // namespace tool
