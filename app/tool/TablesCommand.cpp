// curio-tool tables: check and show the data tables.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>

#include "app/tool/ToolCommand.h"
#include "engine/resources/Resources.h"
#include "engine/services/SystemLanguage.h"
#include "game/startup/AwardTemplate.h"
#include "game/startup/ExpTemplate.h"
#include "game/startup/MapTemplate.h"
#include "game/startup/MessageTemplate.h"
#include "game/startup/PasswordTemplate.h"
#include "game/startup/SoundTemplate.h"
#include "game/startup/StringTemplate.h"
#include "game/startup/TablesCheck.h"

namespace tool {
namespace {

// Shared by check and show; check leaves table and key empty.
struct TablesOptions {
  std::string assets;
  std::string table;
  std::string key;
};

void UseAssets(const TablesOptions& options) {
  // Both commands call this before they touch a table, so that the rows come from the chosen
  // folder. An empty option leaves the root unchanged.
  if (!options.assets.empty()) engine::Resources::SetRoot(options.assets);
}

void RunCheck(const TablesOptions& options) {
  UseAssets(options);
  const game::TablesCheck::Report report = game::TablesCheck::Run();
  for (const std::string& problem : report.problems) std::cout << problem << "\n";
  std::cout << "checked " << Counted(report.rows, "row") << ", " << Counted(report.problems.size(), "problem") << "\n";
  if (!report.problems.empty()) SetExitCode(1);
}

// Puts a row on one line as tab-separated name=value pairs, for instance a=1, a tab, then b=2. The
// first flag keeps a tab from leading the line.
template <class Row>
void PrintRow(const Row& row) {
  bool first = true;
  for (const auto& [name, value] : row.Describe()) {
    std::cout << (first ? "" : "\t") << name << "=" << value;
    first = false;
  }
  std::cout << "\n";
}

// Works for any Row with static Lis, Tem and TableName and a Describe that yields name and value
// pairs. An empty key prints the whole table, one row to a line; a key prints that row with one
// field to a line.
template <class Row>
void Show(const std::string& key) {
  if (key.empty()) {
    for (const auto& row : Row::Lis()) PrintRow(*row);
    return;
  }
  const auto row = Row::Tem(key);
  if (!row) {
    std::cerr << Row::TableName << " has no row \"" << key << "\"\n";
    SetExitCode(1);
    return;
  }
  for (const auto& [name, value] : row->Describe()) std::cout << name << "\t" << value << "\n";
}

void RunShow(const TablesOptions& options) {
  UseAssets(options);
  const std::string& t = options.table;
  // Both string tables are shown through the StringTemplate class, so the language is what selects
  // the Chinese one. The override has to be set before Show reads the first row.
  if (t == "StringTemplate_Chinese") engine::SystemLanguage::SetOverride("zh_CN");
  if (t == "AwardTemplate") return Show<game::AwardTemplate>(options.key);
  if (t == "ExpTemplate") return Show<game::ExpTemplate>(options.key);
  if (t == "MapTemplate") return Show<game::MapTemplate>(options.key);
  if (t == "MessageTemplate") return Show<game::MessageTemplate>(options.key);
  if (t == "PasswordTemplate") return Show<game::PasswordTemplate>(options.key);
  if (t == "SoundTemplate") return Show<game::SoundTemplate>(options.key);
  if (t == "StringTemplate" || t == "StringTemplate_Chinese") return Show<game::StringTemplate>(options.key);
  std::cerr << "unknown table \"" << t << "\"\n";
  // An unknown table name is wrong usage and gives 2, whereas a missing row in a known table gives
  // 1.
  SetExitCode(2);
}

}  // namespace

void RegisterTablesCommands(CLI::App& app) {
  auto options = std::make_shared<TablesOptions>();
  CLI::App* tables = app.add_subcommand("tables", "Check or show the data tables.");
  // CLI11 checks the folder while parsing, so a missing one ends as a usage error before either
  // callback runs.
  tables->add_option("--assets", options->assets, "Content folder to read instead of the shipped one")
      ->check(CLI::ExistingDirectory);
  tables->require_subcommand(1);
  CLI::App* check = tables->add_subcommand("check", "Check every table, key and cross-reference.");
  check->fallthrough();  // --assets may follow the subcommand
  check->callback([options] { RunCheck(*options); });
  CLI::App* show = tables->add_subcommand("show", "Print a table, or one row of it.");
  show->fallthrough();
  show->add_option("TABLE", options->table, "AwardTemplate, ExpTemplate, MapTemplate, MessageTemplate, "
                                             "PasswordTemplate, SoundTemplate, StringTemplate or StringTemplate_Chinese")
      ->required();
  // Not required: left out, the key stays empty and Show prints every row.
  show->add_option("KEY", options->key, "Row key");
  show->callback([options] { RunShow(*options); });
}

}  // namespace tool
