#pragma once

namespace game {

/// Registers the level HUD's component classes that content names (the HUD, its star markers
/// and the result panel's star display).
void RegisterHudTypes();

}  // namespace game
