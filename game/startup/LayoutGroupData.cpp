/*
 * Names the members of one saved board for serialisation; GameSetting keeps a list of these
 * boards, so the names also appear inside its JSON.
 */
#include "game/startup/LayoutGroupData.h"

#include "engine/core/Fields.h"

namespace game {

void LayoutGroupData::DeclareFields(engine::Fields& f) {
  f.Add("Key", &LayoutGroupData::Key);
  f.Add("Columns", &LayoutGroupData::Columns);
  f.Add("Row", &LayoutGroupData::Row);
  f.Add("StartIndex", &LayoutGroupData::StartIndex);
  f.Add("CubeSize", &LayoutGroupData::CubeSize);
  f.Add("CellSize", &LayoutGroupData::CellSize);
  f.Add("lis_HideIndex", &LayoutGroupData::lis_HideIndex);
}

}  // namespace game
