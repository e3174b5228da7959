#pragma once

namespace game {

/// Registers the exhibition's component types (visitors, the game scene's queue, the hall camera) by name.
void RegisterExhibitionTypes();

}  // namespace game
