#pragma once

#include "engine/core/Fields.h"
#include "engine/ui/Button.h"

#include <string>

namespace game {

/// A button that answers every press with a heavy vibration and its sound, whatever its two
/// flags say (they are kept for the templates that set them).
class ButtonInherit : public engine::Button {
 public:
  static void DeclareFields(engine::Fields& f);

  /// The button's own press handling, then the vibration and the sound.
  void OnPointerDown(engine::PointerEventData& data) override;

  /// Play a sound (not consulted: the press always sounds).
  bool NeedSoundEffect = true;
  /// Vibrate (not consulted: the press always vibrates).
  bool NeedVibrateEffect = true;
  /// The key of the press sound in the sound table.
  std::string SoundName = "click";
};

}  // namespace game
