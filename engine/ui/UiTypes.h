#pragma once

namespace engine {

/// Registers the UI's component classes, its asset loaders (sprites, sprite atlases, fonts) and
/// its animatable properties; call once at start-up, after the core's registrations.
void RegisterUiTypes();

}  // namespace engine
