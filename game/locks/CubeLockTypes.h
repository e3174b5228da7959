#pragma once

namespace game {

/// Registers the cube-path lock's components and its cube state hook for content.
void RegisterCubeLockTypes();

}  // namespace game
