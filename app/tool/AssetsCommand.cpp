#include "app/RegisterTypes.h"
#include "app/tool/ToolCommand.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/ContentCheck.h"
#include "engine/resources/Resources.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace tool {
namespace {

int CheckAssets(const std::string& folder) {
  if (folder.empty()) {
    engine::Resources::UseDefaultRoots();
  } else {
    // Content made at build time (sounds, atlases) is searched too, as the game does.
    engine::Resources::SetRoot(folder);
    engine::Resources::AddRoot(engine::Resources::GeneratedRoot());
  }
  app::RegisterAllTypes();
  engine::Log::SetConsole(false);
  engine::Application engine;
  const engine::ContentCheckResult result = engine::ContentCheck::Run();
  for (const std::string& problem : result.problems) std::printf("%s\n", problem.c_str());
  std::printf("checked %s, %s\n", Counted(result.files, "file").c_str(), Counted(result.problems.size(), "problem").c_str());
  return result.problems.empty() ? 0 : 1;
}

}  // namespace

void RegisterAssetsCommands(CLI::App& app) {
  CLI::App* assets = app.add_subcommand("assets", "Content files");
  assets->require_subcommand(1);
  CLI::App* check = assets->add_subcommand("check", "Load every prefab, scene, controller, clip and atlas; report problems");
  static std::string folder;
  check->add_option("--assets", folder, "The content folder (default: the shipped and generated content)")
      ->check(CLI::ExistingDirectory);
  check->callback([] { SetExitCode(CheckAssets(folder)); });
}

}  // namespace tool
