#include "game/ui/HomeTypes.h"

#include "game/ui/BtnMusic.h"
#include "game/ui/BtnSound.h"
#include "game/ui/BtnVibrate.h"
#include "game/ui/HomePanel.h"
#include "game/ui/HomePopupEarning.h"
#include "game/ui/UISlider.h"

#include "engine/core/ComponentTypes.h"

namespace game {

void RegisterHomeTypes() {
  engine::ComponentTypes::Register<HomePanel>("HomePanel");
  engine::ComponentTypes::Register<HomePopupEarning>("HomePopupEarning");
  engine::ComponentTypes::Register<BtnMusic>("BtnMusic");
  engine::ComponentTypes::Register<BtnSound>("BtnSound");
  engine::ComponentTypes::Register<BtnVibrate>("BtnVibrate");
  // The panel's template names the experience bar; registering a class twice is harmless.
  engine::ComponentTypes::Register<UISlider>("UISlider");
}

}  // namespace game
