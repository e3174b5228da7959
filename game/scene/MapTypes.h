#pragma once

namespace game {

/// Registers the level map's component class that map templates name (`MapControl`).
void RegisterMapTypes();

}  // namespace game
