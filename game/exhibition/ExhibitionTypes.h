#pragma once

namespace game {

/// Registers the exhibition's component types (visitors and the game scene's queue) by name.
void RegisterExhibitionTypes();

}  // namespace game
