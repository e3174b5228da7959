#pragma once

namespace game {

/// Registers the lock classes, their touch widgets and the feedback effects that content names.
void RegisterLockTypes();

}  // namespace game
