#pragma once

namespace game {

/// Registers the wire lock and its tilt widget that content names.
void RegisterWireLockTypes();

}  // namespace game
