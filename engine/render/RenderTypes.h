#pragma once

namespace engine {

/// Registers the render module's asset loaders: textures from ".png" files (and the scene's
/// renderable components, so one call readies everything drawable).
void RegisterRenderTypes();

}  // namespace engine
