#pragma once

namespace game {

/// Registers the interface framework's component classes that content names (the tip, the
/// flying gold, the particle mover and the balance displays).
void RegisterUiFrameworkTypes();

}  // namespace game
