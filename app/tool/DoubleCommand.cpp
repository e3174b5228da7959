// curio-tool double: the saved text form of time stamps.
#include <CLI/CLI.hpp>

#include <charconv>
#include <fmt/format.h>
#include <iostream>
#include <memory>
#include <string>

#include "app/tool/ToolCommand.h"
#include "game/save/CPrefs.h"

namespace tool {

void RegisterDoubleCommands(CLI::App& app) {
  // Shared by both subcommands, of which one command line runs exactly one. The callbacks hold
  // copies of the pointer, so the text outlives this function.
  auto text = std::make_shared<std::string>();
  CLI::App* command = app.add_subcommand("double", "The saved text form of doubles.");
  command->require_subcommand(1);
  CLI::App* format = command->add_subcommand("format", "Write X in the saved form");
  format->add_option("X", *text, "A decimal number")->required();
  format->callback([text] {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The number must fill the whole text: for "1.5s" the parse stops at the "s", short of the
    // end, and the command fails with exit code 1.
    if (text->empty() || error != std::errc() || end != text->data() + text->size()) {
      std::cerr << "not a number: \"" << *text << "\"\n";
      return SetExitCode(1);
    }
    std::cout << game::CPrefs::DoubleToString(value) << "\n";
  });
  CLI::App* parse = command->add_subcommand("parse", "Read a saved text (shortest exact form)");
  parse->add_option("TEXT", *text, "The saved text")->required();
  // Formatting with "{}" gives the fewest digits that read back as the same double, so 0.1 prints
  // as 0.1.
  parse->callback([text] { std::cout << fmt::format("{}", game::CPrefs::StringToDouble(*text)) << "\n"; });
}

}  // namespace tool
