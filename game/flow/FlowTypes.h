#pragma once

namespace game {

/// Registers the game and exhibition scene controllers and the game scene's camera holder.
void RegisterFlowTypes();

}  // namespace game
