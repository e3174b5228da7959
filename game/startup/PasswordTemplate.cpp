#include "game/startup/PasswordTemplate.h"

#include <fmt/format.h>

namespace game {

PasswordTemplate PasswordTemplate::FromRow(const TableRow& fields) {
  PasswordTemplate row;
  row.key = fields.Key();
  row.PasswordCount = fields.Int(1);
  row.HintConundrum = fields.String(2);
  row.PasswordA = fields.Int(3);
  row.PasswordB = fields.Int(4);
  row.PasswordC = fields.Int(5);
  row.PasswordD = fields.Int(6);
  return row;
}

std::vector<std::pair<std::string, std::string>> PasswordTemplate::Describe() const {
  return {{"key", key},
          {"PasswordCount", fmt::format("{}", PasswordCount)},
          {"HintConundrum", HintConundrum},
          {"PasswordA", fmt::format("{}", PasswordA)},
          {"PasswordB", fmt::format("{}", PasswordB)},
          {"PasswordC", fmt::format("{}", PasswordC)},
          {"PasswordD", fmt::format("{}", PasswordD)}};
}

}  // namespace game
