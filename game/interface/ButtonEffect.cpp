/*
 * Answers pointer events with feedback, each kind behind its own flag: vibration on the press,
 * sound on the completed click.
 */
#include "game/interface/ButtonEffect.h"

#include "game/sound/SampleSound2D.h"
#include "game/platform/Haptics.h"

namespace game {

void ButtonEffect::DeclareFields(engine::Fields& f) {
  f.Add("NeedSoundEffect", &ButtonEffect::NeedSoundEffect)
      .Add("NeedVibrateEffect", &ButtonEffect::NeedVibrateEffect)
      .Add("SoundName", &ButtonEffect::SoundName);
}

void ButtonEffect::OnPointerDown(engine::PointerEventData& /*data*/) {
  if (NeedVibrateEffect) Haptics::Impact(TapticImpactType::Medium);
}

void ButtonEffect::OnPointerUp(engine::PointerEventData& /*data*/) {}

// A press released elsewhere has already vibrated but makes no sound.
void ButtonEffect::OnPointerClick(engine::PointerEventData& /*data*/) {
  if (NeedSoundEffect) SampleSound2D::PlayEffect(SoundName);
}

}  // namespace game
