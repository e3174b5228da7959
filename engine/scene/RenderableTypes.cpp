/*
 * Enters the light and drawing component classes in the registry under the names content uses.
 * MeshCombiner is entered here as well, and its string must likewise match the content.
 */
#include "engine/scene/RenderableTypes.h"

#include "engine/core/ComponentTypes.h"
#include "engine/scene/Light.h"
#include "engine/scene/LineRenderer.h"
#include "engine/scene/MeshCombiner.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"

namespace engine {

void RegisterRenderableTypes() {
  ComponentTypes::Register<Light>("Light");
  ComponentTypes::Register<MeshRenderer>("MeshRenderer");
  ComponentTypes::Register<MeshCombiner>("MeshCombiner");
  ComponentTypes::Register<LineRenderer>("LineRenderer");
  ComponentTypes::Register<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
