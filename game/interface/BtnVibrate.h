#pragma once

#include "game/interface/SettingsSwitchButton.h"

namespace game {

/// The vibration switch: shows its "close" label and face while vibration is switched off.
class BtnVibrate : public SettingsSwitchButton {
 protected:
  bool ReadSwitch() const override;
  void FlipSwitch() override;
  bool OpenWhenSwitchSet() const override { return false; }
};

}  // namespace game
