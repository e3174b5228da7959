#include "game/startup/StringTemplate.h"

#include <fmt/format.h>

namespace game {

StringTemplate StringTemplate::FromRow(const TableRow& fields) {
  StringTemplate row;
  row.key = fields.Key();
  row.text = fields.String(1);
  return row;
}

std::vector<std::pair<std::string, std::string>> StringTemplate::Describe() const {
  return {{"key", key},
          {"text", text}};
}

}  // namespace game
