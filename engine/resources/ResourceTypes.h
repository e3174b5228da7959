#pragma once

namespace engine {

/// Registers the loaders of prefabs ("*.prefab.json") and scenes ("*.scene.json") and makes
/// the scene manager load scenes from their files.
void RegisterResourceTypes();

}  // namespace engine
