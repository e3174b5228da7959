#pragma once

// The subcommands of curio-tool. Each Register function adds its subcommands to the tool; a
// subcommand's callback reports failure through SetExitCode.
#include <cstddef>
#include <string>

namespace CLI {
class App;
}

namespace tool {

/// "1 problem", "3 problems": a count with its noun.
std::string Counted(std::size_t count, const std::string& noun);

/// Sets the exit code the tool ends with (the last failure wins).
void SetExitCode(int code);
/// The exit code so far.
int ExitCode();

/// "tables check" and "tables show": the data tables.
void RegisterTablesCommands(CLI::App& app);
/// "number ...": large-number arithmetic and the gold balance rules.
void RegisterNumberCommands(CLI::App& app);
/// "double format|parse": the saved text form of doubles.
void RegisterDoubleCommands(CLI::App& app);
/// "crypto encrypt|decrypt": preference-value encipherment with the configured key.
void RegisterCryptoCommands(CLI::App& app);
/// "prefs list|get|set|delete|check": a preference store.
void RegisterPrefsCommands(CLI::App& app);

/// `promo fetch`: the cross-promotion's fetch against a content server.
void RegisterPromoCommands(CLI::App& app);

/// `assets check`: loads every content file and reports its problems.
void RegisterAssetsCommands(CLI::App& app);

/// `economy simulate`: the progression played arithmetically, printed and plotted.
void RegisterEconomyCommands(CLI::App& app);

}  // namespace tool
