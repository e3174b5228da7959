/*
 * Extends the engine's button with feedback at the moment of the press.
 */
#include "game/interface/ButtonInherit.h"

#include "game/sound/SampleSound2D.h"
#include "game/platform/Haptics.h"

namespace game {

void ButtonInherit::DeclareFields(engine::Fields& f) {
  // Keeps the base button's own fields loadable from templates.
  engine::Button::DeclareFields(f);
  f.Add("NeedSoundEffect", &ButtonInherit::NeedSoundEffect)
      .Add("NeedVibrateEffect", &ButtonInherit::NeedVibrateEffect)
      .Add("SoundName", &ButtonInherit::SoundName);
}

void ButtonInherit::OnPointerDown(engine::PointerEventData& data) {
  // Without this call the base button would miss the press.
  engine::Button::OnPointerDown(data);
  Haptics::Impact(TapticImpactType::Heavy);
  SampleSound2D::PlayEffect(SoundName);
}

}  // namespace game
