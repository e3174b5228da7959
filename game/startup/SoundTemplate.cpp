#include "game/startup/SoundTemplate.h"

#include <fmt/format.h>

namespace game {

SoundTemplate SoundTemplate::FromRow(const TableRow& fields) {
  SoundTemplate row;
  row.key = fields.Key();
  row.ClipPath = fields.String(1);
  row.Delay = fields.Float(2);
  row.volume = fields.Float(3);
  row.IsLoop = fields.Bool(4);
  return row;
}

std::vector<std::pair<std::string, std::string>> SoundTemplate::Describe() const {
  return {{"key", key},
          {"ClipPath", ClipPath},
          {"Delay", fmt::format("{}", Delay)},
          {"volume", fmt::format("{}", volume)},
          {"IsLoop", std::string(IsLoop ? "True" : "False")}};
}

}  // namespace game
