/*
 * Lists the members of one rarity entry for serialisation, pairing each stored name with the
 * member that holds its value.
 */
#include "game/startup/AwardRarityData.h"

#include "engine/core/Fields.h"

namespace game {

void AwardRarityData::DeclareFields(engine::Fields& f) {
  f.Add("str_LevelName", &AwardRarityData::str_LevelName);
  f.Add("color_LevelBorderColor", &AwardRarityData::color_LevelBorderColor);
  f.Add("color_LevelBgColor", &AwardRarityData::color_LevelBgColor);
  f.Add("color_LightA", &AwardRarityData::color_LightA);
  f.Add("color_LightB", &AwardRarityData::color_LightB);
}

}  // namespace game
