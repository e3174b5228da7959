#pragma once

#include "game/sound/SoundClipInfo.h"

#include <string>

namespace game {

/// Maps sound keys to clips through the sound table; start-up installs these as the hooks of
/// SampleSound2D.
class Sound2DKey2AudioProxy {
 public:
  /// The clip path, loop flag, delay and volume of the key's row; an empty path when no row has it.
  static SoundClipInfo OnKey2Audio(const std::string& key);
  /// The clip path of the key's row; empty when no row has it.
  static std::string OnKey2AudioNoParam(const std::string& key);
};

}  // namespace game
