// curio-tool: data and save tools for designers and support.
#include "app/tool/ToolCommand.h"

#include "engine/core/Log.h"

#include <CLI/CLI.hpp>

namespace tool {
namespace {
int exitCode = 0;
}  // namespace

void SetExitCode(int code) { exitCode = code; }
int ExitCode() { return exitCode; }

}  // namespace tool

int main(int argc, char** argv) {
  CLI::App app{"curio-tool: check and inspect Curio Vault's content, numbers and saves."};
  app.require_subcommand(1);
  tool::RegisterTablesCommands(app);
  tool::RegisterNumberCommands(app);
  tool::RegisterDoubleCommands(app);
  tool::RegisterCryptoCommands(app);
  tool::RegisterPrefsCommands(app);
  tool::RegisterAssetsCommands(app);
  CLI11_PARSE(app, argc, argv);
  return tool::ExitCode();
}
