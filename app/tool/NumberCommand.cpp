// curio-tool number: the large-number arithmetic and the gold balance rules on the command line.
#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/tool/ToolCommand.h"
#include "game/numbers/LargeNumberController.h"
#include "game/save/CurrencyController.h"

namespace tool {
namespace {

using game::CurrencyController;
using game::LargeNumber;
using game::LargeNumberController;

// One instance is shared by all the number subcommands. Both operands stay text until a callback
// parses them, since the same field can hold a large number or a plain float depending on the
// subcommand.
struct NumberOptions {
  std::string a;
  std::string b;
};

// A number in the table form ("5^K.300^@") or the saved form ("300,5,0,..."), as 12 groups.
std::optional<LargeNumber> ParseNumber(const std::string& text) {
  // A '^' anywhere picks the table-form parser. Text such as "300,5" has none and goes to the
  // saved-form parser.
  const auto parsed = text.find('^') != std::string::npos ? LargeNumberController::ToScientificCountForTemp(text, false)
                                                          : LargeNumberController::ToScientificCountForCache(text);
  if (!parsed) {
    std::cerr << "not a large number: \"" << text << "\"\n";
    SetExitCode(1);
    return std::nullopt;
  }
  // The result starts from Create() and takes over only UnitNumber, group by group. Groups the
  // text did not supply keep what Create() gave them, and parsed groups past number.size() are
  // dropped.
  LargeNumber number = LargeNumberController::Create();
  for (std::size_t i = 0; i < parsed->size() && i < number.size(); ++i) number[i].UnitNumber = (*parsed)[i].UnitNumber;
  return number;
}

std::optional<float> ParseFloat(const std::string& text) {
  float value = 0.0f;
  // The whole text must be consumed: "1.5x" stops at the x, so end falls short and the text is
  // refused. Leading blanks or a plus sign fail too, and a value beyond the float range comes back
  // as an error.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    std::cerr << "not a number: \"" << text << "\"\n";
    SetExitCode(1);
    return std::nullopt;
  }
  return value;
}

void Print(const LargeNumber& number) {
  std::cout << CurrencyController::ToSavedText(number) << "\t" << LargeNumberController::ToText(number);
}

void PrintLine(const LargeNumber& number) {
  Print(number);
  std::cout << "\n";
}

// Runs op on the two parsed operands when both parse.
template <class Op>
void WithTwo(const NumberOptions& options, Op op) {
  const auto a = ParseNumber(options.a);
  // B is parsed only after A succeeded, so two bad operands give one message, the one for A.
  const auto b = a ? ParseNumber(options.b) : std::nullopt;
  if (a && b) op(*a, *b);
}

CLI::App* Command(CLI::App* number, const char* name, const char* help, NumberOptions& options, int operands) {
  CLI::App* command = number->add_subcommand(name, help);
  command->add_option("A", options.a, "A number (table or saved form)")->required();
  // For one-operand subcommands B is not registered, so an extra argument is a usage error.
  if (operands == 2) command->add_option("B", options.b, "The second operand")->required();
  return command;
}

}  // namespace

void RegisterNumberCommands(CLI::App& app) {
  // CLI11 writes into these strings by reference and runs the callbacks during app.parse, after
  // this function has returned. The shared pointer copied into each callback keeps them alive
  // until then.
  auto o = std::make_shared<NumberOptions>();
  CLI::App* number = app.add_subcommand("number", "Large numbers: parse, convert, add, multiply, compare, credit, debit.");
  number->require_subcommand(1);
  Command(number, "parse", "Parse a table-form or saved-form number", *o, 1)->callback([o] {
    if (const auto a = ParseNumber(o->a)) PrintLine(*a);
  });
  Command(number, "float", "Convert a float", *o, 1)->callback([o] {
    if (const auto x = ParseFloat(o->a)) PrintLine(LargeNumberController::ToScientificCountForFloat(*x));
  });
  Command(number, "add", "A + B", *o, 2)->callback([o] {
    WithTwo(*o, [](const LargeNumber& a, const LargeNumber& b) { PrintLine(LargeNumberController::Addition(a, b)); });
  });
  Command(number, "mul", "A x FACTOR (B is a float)", *o, 2)->callback([o] {
    const auto a = ParseNumber(o->a);
    // B is a plain float here, so WithTwo, which reads both operands as large numbers, does not
    // fit.
    const auto m = a ? ParseFloat(o->b) : std::nullopt;
    if (a && m) PrintLine(LargeNumberController::Multiplication(*a, *m));
  });
  Command(number, "cmp", "1, 0 or -1 as A is above, equal to or below B", *o, 2)->callback([o] {
    WithTwo(*o, [](const LargeNumber& a, const LargeNumber& b) {
      std::cout << LargeNumberController::CompareTheSize(a, b) << "\n";
    });
  });
  Command(number, "credit", "BALANCE + AMOUNT by the gold rules, then the coin count", *o, 2)->callback([o] {
    // The balance is taken by value because CreditInto changes it in place, while the parsed
    // operand is const.
    WithTwo(*o, [](LargeNumber balance, const LargeNumber& amount) {
      const int coins = CurrencyController::CoinCount(amount);
      CurrencyController::CreditInto(balance, amount);
      // Print leaves the line open so that the coin count becomes its third tab-separated column.
      Print(balance);
      std::cout << "\t" << coins << "\n";
    });
  });
  Command(number, "debit", "BALANCE - AMOUNT by the gold rules", *o, 2)->callback([o] {
    WithTwo(*o, [](LargeNumber balance, const LargeNumber& amount) {
      CurrencyController::DebitFrom(balance, amount);
      PrintLine(balance);
    });
  });
}

}  // namespace tool
