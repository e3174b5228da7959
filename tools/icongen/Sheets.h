#pragma once

#include "tools/icongen/AtlasBuilder.h"

namespace icongen {

/// "UI/Game": buttons, panel frames, bars, rarity frames, plain shapes, particles, and the
/// lock-kind and level-gift icons that the player-level rows name.
AtlasBuilder BuildGameAtlas();
/// "UI/Icon": currency, stars, settings switches and the navigation and reward icons.
AtlasBuilder BuildIconAtlas();
/// "UI/Parking": the exhibition hall's visitor bubbles, boosts, collecting and area arrows.
AtlasBuilder BuildParkingAtlas();

}  // namespace icongen
