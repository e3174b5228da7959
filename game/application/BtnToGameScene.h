#pragma once

#include "engine/core/Component.h"

namespace game {

/// The exhibition hall's button back to the game scene: an interstitial may show, the hall's
/// music and repeating work stop, and the switch goes through the loading overlay.
class BtnToGameScene : public engine::Component {
 public:
  void Start() override;

 private:
  void OnClick();
};

}  // namespace game
