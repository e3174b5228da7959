#include "game/startup/MapTemplate.h"

#include <fmt/format.h>

namespace game {

MapTemplate MapTemplate::FromRow(const TableRow& fields) {
  MapTemplate row;
  row.key = fields.Key();
  row.LevelIndex = fields.Int(1);
  row.LevelPrefab = fields.String(2);
  row.TipsType = fields.Int(3);
  row.PassRange = fields.Float(4);
  row.OneStar = fields.Float(5);
  row.TowStar = fields.Float(6);
  row.ThreeStar = fields.Float(7);
  row.MaxTime = fields.Float(8);
  row.SoundCloseDoor = fields.String(9);
  return row;
}

std::vector<std::pair<std::string, std::string>> MapTemplate::Describe() const {
  return {{"key", key},
          {"LevelIndex", fmt::format("{}", LevelIndex)},
          {"LevelPrefab", LevelPrefab},
          {"TipsType", fmt::format("{}", TipsType)},
          {"PassRange", fmt::format("{}", PassRange)},
          {"OneStar", fmt::format("{}", OneStar)},
          {"TowStar", fmt::format("{}", TowStar)},
          {"ThreeStar", fmt::format("{}", ThreeStar)},
          {"MaxTime", fmt::format("{}", MaxTime)},
          {"SoundCloseDoor", SoundCloseDoor}};
}

}  // namespace game
