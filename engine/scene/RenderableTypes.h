#pragma once

namespace engine {

/// Registers the lights and the mesh, line and particle renderers with the component registry
/// (content names them "Light", "MeshRenderer", "LineRenderer", "ParticleSystem").
void RegisterRenderableTypes();

}  // namespace engine
