#pragma once

namespace game {

/// Registers the start-up and scene components that content names (the application object,
/// the loading overlay, the blank scene, the scene controllers' base).
void RegisterStartupTypes();

}  // namespace game
