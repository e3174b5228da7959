#pragma once

#include <string>
#include <string_view>

#include "game/startup/DataTable.h"

namespace engine {
class Fields;
}

namespace game {

/// Data table row: one row per level map.
class MapTemplate : public DataTable<MapTemplate> {
 public:
  /// Name of the table (its text resource).
  static constexpr std::string_view TableName = "MapTemplate";

  /// Row key (field 0).
  std::string key;
  /// Running number of the map.
  int LevelIndex = 0;
  /// Name of the level map's object template.
  std::string LevelPrefab;
  /// Kind of goal tips of the level HUD.
  int TipsType = 0;
  /// Tolerance of the dial and wire locks, in degrees.
  float PassRange = 0.0f;
  /// Share of remaining time below which the last star is lost.
  float OneStar = 0.0f;
  /// Share of remaining time below which the second star is lost.
  float TowStar = 0.0f;
  /// Share of remaining time below which the first star is lost.
  float ThreeStar = 0.0f;
  /// Length of the level's star clock in seconds.
  float MaxTime = 0.0f;
  /// Sound key played when the safe door closes.
  std::string SoundCloseDoor;

  /// The columns in the order of the cells, key first.
  static void DeclareFields(engine::Fields& f);
};

}  // namespace game
