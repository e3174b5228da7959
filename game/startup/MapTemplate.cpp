/*
 * Binds the level map columns to cells by the order of the Add calls: key takes cell 0,
 * LevelPrefab cell 2, SoundCloseDoor cell 9. Moving a call makes the fields read each other's
 * cells.
 */
#include "game/startup/MapTemplate.h"

#include "engine/core/Fields.h"

namespace game {

void MapTemplate::DeclareFields(engine::Fields& f) {
  f.Add("key", &MapTemplate::key)
      .Add("LevelIndex", &MapTemplate::LevelIndex)
      .Add("LevelPrefab", &MapTemplate::LevelPrefab)
      .Add("TipsType", &MapTemplate::TipsType)
      .Add("PassRange", &MapTemplate::PassRange)
      .Add("OneStar", &MapTemplate::OneStar)
      .Add("TowStar", &MapTemplate::TowStar)
      .Add("ThreeStar", &MapTemplate::ThreeStar)
      .Add("MaxTime", &MapTemplate::MaxTime)
      .Add("SoundCloseDoor", &MapTemplate::SoundCloseDoor);
}

}  // namespace game
