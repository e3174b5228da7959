/*
 * Looks up a key's row in SoundTemplate and copies out the playback values, answering an unknown
 * key with empty values instead of an error.
 */
#include "game/sound/Sound2DKey2AudioProxy.h"

#include "game/startup/SoundTemplate.h"

namespace game {

SoundClipInfo Sound2DKey2AudioProxy::OnKey2Audio(const std::string& key) {
  const auto row = SoundTemplate::Tem(key);
  // SampleSound2D::PlayBackground recognises a missing row by the empty path in this result.
  if (!row) return {};
  return SoundClipInfo{row->ClipPath, row->IsLoop, row->Delay, row->volume};
}

std::string Sound2DKey2AudioProxy::OnKey2AudioNoParam(const std::string& key) {
  const auto row = SoundTemplate::Tem(key);
  return row ? row->ClipPath : std::string();
}

}  // namespace game
