#pragma once

namespace engine {

/// Registers the anim module with the engine: the Animator component, the clip and controller
/// loaders, and the Transform and GameObject properties clips can animate. Call once at start-up,
/// before content is loaded.
void RegisterAnimTypes();

}  // namespace engine
