#pragma once

#include "game/interface/SettingsSwitchButton.h"

namespace game {

/// The sound-effects switch: shows its "close" label and face while effects are muted.
class BtnSound : public SettingsSwitchButton {
 protected:
  bool ReadSwitch() const override;
  void FlipSwitch() override;
  bool OpenWhenSwitchSet() const override { return false; }
};

}  // namespace game
