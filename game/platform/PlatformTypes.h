#pragma once

namespace game {

/// Registers the platform bridge's component classes by name (call once at start-up).
void RegisterPlatformTypes();

}  // namespace game
