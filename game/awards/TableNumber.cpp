/*
 * Turns table cells into numbers and falls back to zero with a logged error, so callers get a
 * usable value without testing for failure.
 */
#include "game/awards/TableNumber.h"

#include "engine/core/Log.h"

#include <charconv>

namespace game {
namespace {

void ReportBadCell(const std::string& table, const std::string& rowKey, const std::string& column,
                   const std::string& cell) {
  engine::Log::Error("{} row {}: {} \"{}\" is not a number", table, rowKey, column, cell);
}

}  // namespace

LargeNumber TableNumber::Parse(const std::string& table, const std::string& rowKey, const std::string& column,
                               const std::string& cell, bool random) {
  if (auto number = LargeNumberController::ToScientificCountForTemp(cell, random)) return *number;
  ReportBadCell(table, rowKey, column, cell);
  return LargeNumberController::Create();
}

int TableNumber::ParseInt(const std::string& table, const std::string& rowKey, const std::string& column,
                          const std::string& cell) {
  int value = 0;
  const char* end = cell.data() + cell.size();
  const auto [at, error] = std::from_chars(cell.data(), end, value);
  // The whole cell has to be digits with an optional minus: "60" gives 60, while "60s" stops early
  // and an empty, space-led, plus-led or overflowing cell fails, so each of these is reported and
  // gives 0.
  if (error == std::errc{} && at == end) return value;
  ReportBadCell(table, rowKey, column, cell);
  return 0;
}

}  // namespace game
