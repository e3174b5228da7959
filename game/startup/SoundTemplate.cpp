/*
 * Binds the sound columns to cells by the order of the Add calls, from key to IsLoop in cell 4.
 */
#include "game/startup/SoundTemplate.h"

#include "engine/core/Fields.h"

namespace game {

void SoundTemplate::DeclareFields(engine::Fields& f) {
  f.Add("key", &SoundTemplate::key)
      .Add("ClipPath", &SoundTemplate::ClipPath)
      .Add("Delay", &SoundTemplate::Delay)
      .Add("volume", &SoundTemplate::volume)
      .Add("IsLoop", &SoundTemplate::IsLoop);
}

}  // namespace game
