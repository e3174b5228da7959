#pragma once

#include "game/interface/SettingsSwitchButton.h"

namespace game {

/// The music switch: shows its "open" label and face while the music is muted (so the template
/// gives s_Open the muted caption).
class BtnMusic : public SettingsSwitchButton {
 protected:
  bool ReadSwitch() const override;
  void FlipSwitch() override;
  bool OpenWhenSwitchSet() const override { return true; }
};

}  // namespace game
