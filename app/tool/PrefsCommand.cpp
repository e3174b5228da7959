// curio-tool prefs: read, edit and check a player's preference store.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "app/tool/ToolCommand.h"
#include "engine/services/Folders.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/PrefsDatabase.h"
#include "engine/services/PrefsError.h"
#include "game/save/PrefsCheck.h"

namespace tool {
namespace {

using engine::PlayerPrefs;

// Filled by CLI11 and shared by every prefs subcommand; fields a subcommand does not register stay
// empty.
struct PrefsOptions {
  std::string dataDir;
  std::string key;
  std::string kind;
  std::string value;
};

// The store's file; finding it never makes the data folder.
std::filesystem::path StorePath(const PrefsOptions& options) {
  // An empty dataDir is passed on as nullopt, so that leaving out --data-dir is not taken for a
  // folder with an empty name.
  engine::Folders::Configure(options.dataDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(options.dataDir));
  return engine::Folders::DataLocation() / "prefs.sqlite3";
}

std::string RepairCommand(const PrefsOptions& options) {
  // The suggested command repeats --data-dir when one was given; without it the repair would go to
  // the default store instead of the one that failed.
  return "curio-tool prefs repair" + (options.dataDir.empty() ? std::string() : " --data-dir " + options.dataDir);
}

// Opens the store and runs work on it; a reading command never creates a store.
void WithStore(const PrefsOptions& options, bool mayCreate, const std::function<void()>& work) {
  const auto path = StorePath(options);
  // The existence test has to come before Open. With mayCreate false a missing file ends the
  // command with code 1, and work never runs.
  if (!mayCreate && !std::filesystem::exists(path)) {
    std::cerr << "no preference store at " << path.string() << "\n";
    return SetExitCode(1);
  }
  try {
    PlayerPrefs::Open(path);
    work();
    PlayerPrefs::Close();
  } catch (const engine::PrefsError& error) {
    std::cerr << error.what() << "\n";
    // Only a damaged store gets the repair hint; for other reasons the error's own message has to
    // do.
    if (error.reason() == engine::PrefsError::Reason::Damaged) {
      std::cerr << "`" << RepairCommand(options) << "` copies every readable value into a new store and keeps this one\n";
    }
    SetExitCode(1);
  }
}

// A store that opens with every row usable needs no repair.
bool OpensWhole(const std::filesystem::path& path) {
  try {
    // The store lives only inside this try block, so it is destroyed before Repair starts
    // rebuilding the same file.
    engine::PrefsDatabase store(path);
    // A store can open and still have rows set aside; that counts as not whole and leads to a
    // repair.
    return store.SetAsideRows().empty();
  } catch (const engine::PrefsError& error) {
    // A store in use is not a damaged one. Returning false here would start a repair on it, so the
    // error goes on to Repair's catch, which prints it and sets code 1.
    if (error.reason() == engine::PrefsError::Reason::InUse) throw;
    return false;
  }
}

void Repair(const PrefsOptions& options) {
  // Repair works on the path directly instead of through WithStore, whose catch would end the
  // command on a damaged store before any repair could run.
  const auto path = StorePath(options);
  if (!std::filesystem::exists(path)) {
    std::cerr << "no preference store at " << path.string() << "\n";
    return SetExitCode(1);
  }
  try {
    // A whole store is left as it is and the command ends with the exit code untouched, so running
    // repair twice does no second copy.
    if (OpensWhole(path)) {
      std::cout << "the store at " << path.string() << " opens with every value; nothing to repair\n";
      return;
    }
    const engine::PrefsRepairReport report = engine::PrefsDatabase::Repair(path);
    std::cout << "kept " << report.kept << (report.kept == 1 ? " value" : " values") << " in a new store at " << path.string()
              << "\n";
    for (const std::string& lost : report.notKept) std::cout << "not kept: " << lost << "\n";
    std::cout << "the old store is kept as " << report.backup.string() << "\n";
  } catch (const engine::PrefsError& error) {
    std::cerr << error.what() << "\n";
    SetExitCode(1);
  }
}

// False means only that the value text does not fit its kind, and nothing was stored. A failed
// save returns true with the exit code already set, so the caller does not blame the value.
bool Set(const PrefsOptions& o) {
  const char* end = o.value.data() + o.value.size();
  if (o.kind == "string") {
    PlayerPrefs::SetString(o.key, o.value);
  } else if (o.kind == "int") {
    int value = 0;
    const auto [stop, error] = std::from_chars(o.value.data(), end, value);
    // "12abc" stops before the a and "99999999999" is out of range for a 32-bit int; both leave
    // before SetInt is reached.
    if (o.value.empty() || error != std::errc() || stop != end) return false;
    PlayerPrefs::SetInt(o.key, value);
  } else {
    // The IsMember check on KIND lets through just three words, so what is left here is "float".
    float value = 0.0f;
    const auto [stop, error] = std::from_chars(o.value.data(), end, value);
    // A NaN is no value the store can hold ("nan" parses as one).
    if (o.value.empty() || error != std::errc() || stop != end || std::isnan(value)) return false;
    PlayerPrefs::SetFloat(o.key, value);
  }
  if (!PlayerPrefs::Save()) SetExitCode(1);  // the reason is logged
  return true;
}

void Register(CLI::App* prefs, const char* name, const char* help, const std::shared_ptr<PrefsOptions>& options,
              bool mayCreate, std::function<void(const PrefsOptions&)> work) {
  CLI::App* command = prefs->add_subcommand(name, help);
  command->fallthrough();  // --data-dir may follow the subcommand
  // The name decides the arguments: get, set and delete need a KEY, and set alone adds KIND and
  // VALUE.
  if (std::string(name) != "list" && std::string(name) != "check" && std::string(name) != "repair") {
    command->add_option("KEY", options->key, "Preference key")->required();
  }
  if (std::string(name) == "set") {
    command->add_option("KIND", options->kind, "int, float or string")->required()->check(CLI::IsMember({"int", "float", "string"}));
    command->add_option("VALUE", options->value, "The value")->required();
  }
  // The outer lambda copies what it needs because it runs after Register has returned. The inner
  // one may capture by reference, since WithStore calls it before returning.
  command->callback([options, mayCreate, work] { WithStore(*options, mayCreate, [&] { work(*options); }); });
}

}  // namespace

void RegisterPrefsCommands(CLI::App& app) {
  auto options = std::make_shared<PrefsOptions>();
  CLI::App* prefs = app.add_subcommand("prefs", "Read, edit and check a preference store.");
  prefs->add_option("--data-dir", options->dataDir, "Data folder holding prefs.sqlite3 (default: the player's)");
  prefs->require_subcommand(1);
  Register(prefs, "list", "List the game's keys present in the store", options, false, [](const PrefsOptions&) {
    for (const std::string& key : game::PrefsCheck::PresentKeys()) std::cout << key << "\t" << game::PrefsCheck::Describe(key) << "\n";
  });
  Register(prefs, "get", "Print one value", options, false, [](const PrefsOptions& o) {
    // Asking first turns an absent key into an error with code 1 instead of passing it to
    // Describe.
    if (!PlayerPrefs::HasKey(o.key)) {
      std::cerr << "no value under \"" << o.key << "\"\n";
      return SetExitCode(1);
    }
    std::cout << game::PrefsCheck::Describe(o.key) << "\n";
  });
  // The one subcommand registered with mayCreate true, so it can start a new store.
  Register(prefs, "set", "Store one value and save", options, true, [](const PrefsOptions& o) {
    if (!Set(o)) {
      std::cerr << "\"" << o.value << "\" is not a valid " << o.kind << "\n";
      SetExitCode(1);
    }
  });
  Register(prefs, "delete", "Remove one key and save", options, false, [](const PrefsOptions& o) {
    // Unlike get, this does not ask HasKey first, so an absent key brings no message from here.
    PlayerPrefs::DeleteKey(o.key);
    if (!PlayerPrefs::Save()) SetExitCode(1);  // the reason is logged
  });
  // Added by hand because Register would wrap the work in WithStore, which opens the store first.
  CLI::App* repair = prefs->add_subcommand("repair", "Copy every readable value of a damaged store into a new one, keeping the old file");
  repair->fallthrough();
  repair->callback([options] { Repair(*options); });
  Register(prefs, "check", "Report values the game cannot read", options, false, [](const PrefsOptions&) {
    const auto problems = game::PrefsCheck::Run();
    for (const std::string& problem : problems) std::cout << problem << "\n";
    std::cout << Counted(problems.size(), "problem") << "\n";
    // Problems found give code 1, so a script can tell the outcome without reading the output.
    if (!problems.empty()) SetExitCode(1);
  });
}

}  // namespace tool
