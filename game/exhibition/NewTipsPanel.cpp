/*
 * Steers a tour through lis_NewArea: the start sends the camera to its first entry, and every area
 * change strikes out the area reached, then redraws arrows and banner from what remains.
 */
#include "game/exhibition/NewTipsPanel.h"

#include "game/exhibition/ExhibitionCameraControl.h"

#include "engine/core/Fields.h"

#include <algorithm>

namespace game {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void NewTipsPanel::DeclareFields(engine::Fields& f) {
  f.Add("go_left", &NewTipsPanel::go_left).Add("go_right", &NewTipsPanel::go_right).Add("go_tips", &NewTipsPanel::go_tips);
}

void NewTipsPanel::SuperOnStart() {
  Show(go_left, false);
  Show(go_right, false);
  if (sExhibitionControl && !lis_NewArea.empty()) sExhibitionControl->MoveCameraToArea(lis_NewArea.front(), 1);
}

void NewTipsPanel::OnChangeArea(int area) {
  std::erase(lis_NewArea, area);
  Show(go_left, IsNew(Neighbour(area, 1)));
  Show(go_right, IsNew(Neighbour(area, -1)));
  Show(go_tips, !lis_NewArea.empty());
}

// With only areas 0 and 3 unlocked, step 1 from 0 gives 3; without a camera it gives plain 1.
int NewTipsPanel::Neighbour(int area, int step) const {
  return sExhibitionControl ? sExhibitionControl->SlideTarget(area, step) : area + step;
}

bool NewTipsPanel::IsNew(int area) const {
  return std::find(lis_NewArea.begin(), lis_NewArea.end(), area) != lis_NewArea.end();
}

}  // namespace game
