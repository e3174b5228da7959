#include "game/startup/ExpTemplate.h"

#include <fmt/format.h>

namespace game {

ExpTemplate ExpTemplate::FromRow(const TableRow& fields) {
  ExpTemplate row;
  row.key = fields.Key();
  row.Level = fields.Int(1);
  row.LastExp = fields.Int(2);
  row.MaxExp = fields.Int(3);
  row.GiftIcon = fields.String(4);
  row.UnclockGift = fields.String(5);
  return row;
}

std::vector<std::pair<std::string, std::string>> ExpTemplate::Describe() const {
  return {{"key", key},
          {"Level", fmt::format("{}", Level)},
          {"LastExp", fmt::format("{}", LastExp)},
          {"MaxExp", fmt::format("{}", MaxExp)},
          {"GiftIcon", GiftIcon},
          {"UnclockGift", UnclockGift}};
}

}  // namespace game
