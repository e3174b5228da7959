#include "game/interface/HomeTypes.h"

#include "game/interface/BtnMusic.h"
#include "game/interface/BtnSound.h"
#include "game/interface/BtnVibrate.h"
#include "game/interface/HomePanel.h"
#include "game/interface/HomePopupEarning.h"
#include "game/interface/UISlider.h"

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
