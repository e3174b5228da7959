#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/EventHandlers.h"

#include <string>

namespace game {

/// Gives a button its feel: a medium vibration when it is pressed and a click sound when it is
/// clicked (pressed and released on it).
class ButtonEffect : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler {
 public:
  static void DeclareFields(engine::Fields& f);

  /// Vibrates when NeedVibrateEffect.
  void OnPointerDown(engine::PointerEventData& data) override;
  /// Does nothing: the feedback belongs to the press and the click.
  void OnPointerUp(engine::PointerEventData& data) override;
  /// Plays SoundName when NeedSoundEffect.
  void OnPointerClick(engine::PointerEventData& data) override;

  /// Play a sound on click.
  bool NeedSoundEffect = true;
  /// Vibrate on press.
  bool NeedVibrateEffect = true;
  /// The key of the click sound in the sound table.
  std::string SoundName = "click";
};

}  // namespace game
