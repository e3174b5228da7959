#include "game/interface/CollectGuidePanel.h"

namespace game {

void CollectGuidePanel::DeclareFields(engine::Fields& f) { f.Add("btn_shop", &CollectGuidePanel::btn_shop); }

void CollectGuidePanel::SuperOnStart() {
  if (btn_shop) btn_shop->onClick.AddListener(this, &CollectGuidePanel::Close);
}

void CollectGuidePanel::Close() {
  if (ED_OnClick) ED_OnClick.Raise();
  // Dropped so that a second press, before the panel is gone, passes nothing on.
  ED_OnClick.Clear();
  DirectDestroy();
}

}  // namespace game
