#pragma once

namespace game {

/// Registers the sound players' component classes by name (call once at start-up).
void RegisterSoundTypes();

}  // namespace game
