#pragma once

namespace game {

/// Registers the exhibition's component types (the hall's visitors and camera, the game scene's queue) by name.
void RegisterExhibitionTypes();

}  // namespace game
