// curio-tool: data and save tools for designers and support.
#include "app/tool/ToolCommand.h"

#include "engine/core/Log.h"

#include <CLI/CLI.hpp>

#include <string>

namespace tool {
namespace {
int exitCode = 0;
}  // namespace

void SetExitCode(int code) { exitCode = code; }
std::string Counted(std::size_t count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}
int ExitCode() { return exitCode; }

}  // namespace tool

int main(int argc, char** argv) {
  CLI::App app{"curio-tool: check and inspect Curio Vault's content, numbers and saves."};
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("curio-tool ") + CURIO_VERSION);
  tool::RegisterTablesCommands(app);
  tool::RegisterNumberCommands(app);
  tool::RegisterDoubleCommands(app);
  tool::RegisterCryptoCommands(app);
  tool::RegisterPrefsCommands(app);
  tool::RegisterAssetsCommands(app);
  tool::RegisterPromoCommands(app);
  tool::RegisterEconomyCommands(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // --help and --version end here too, with 0; a wrong command line is a usage error.
    return app.exit(error) == 0 ? 0 : 2;
  }
  return tool::ExitCode();
}
