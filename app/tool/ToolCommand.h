#pragma once

// The subcommands of curio-tool. Each Register function adds its subcommands to the tool; a
// subcommand's callback reports failure through SetExitCode.
namespace CLI {
class App;
}

namespace tool {

/// Sets the exit code the tool ends with (the last failure wins).
void SetExitCode(int code);
/// The exit code so far.
int ExitCode();

/// `assets check`: loads every content file and reports its problems.
void RegisterAssetsCommands(CLI::App& app);

}  // namespace tool
