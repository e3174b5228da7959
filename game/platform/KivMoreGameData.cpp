/*
 * Turns manifest text into a KivMoreGameData through the key table in DeclareFields; the entries
 * of info are described by MoreGameInfo's own table.
 */
#include "game/platform/KivMoreGameData.h"

#include "engine/core/Fields.h"
#include "engine/resources/FieldJson.h"

namespace game {

void KivMoreGameData::DeclareFields(engine::Fields& f) {
  f.Add("timestamp", &KivMoreGameData::timestamp)
      .Add("enable", &KivMoreGameData::enable)
      .Add("bundleId", &KivMoreGameData::bundleId)
      .Add("info", &KivMoreGameData::info);
}

std::optional<KivMoreGameData> KivMoreGameData::Parse(std::string_view text, std::string_view file,
                                                      std::vector<std::string>& problems) {
  KivMoreGameData data;
  // On failure the local data is dropped, so callers never see a half-filled manifest.
  if (!engine::FieldJson::Read(text, std::string(file), data, problems)) return std::nullopt;
  return data;
}

}  // namespace game
