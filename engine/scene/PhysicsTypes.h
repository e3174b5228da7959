#pragma once

namespace engine {

/// Registers the camera and collider component classes by their content names ("Camera",
/// "BoxCollider", "SphereCollider"); call once at start-up.
void RegisterPhysicsTypes();

}  // namespace engine
