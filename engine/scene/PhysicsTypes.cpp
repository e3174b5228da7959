/*
 * Ties each content name to its component class; the strings must match those in content, whatever
 * the classes are called.
 */
#include "engine/scene/PhysicsTypes.h"

#include "engine/core/ComponentTypes.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
  ComponentTypes::Register<Camera>("Camera");
  ComponentTypes::Register<BoxCollider>("BoxCollider");
  ComponentTypes::Register<SphereCollider>("SphereCollider");
}

}  // namespace engine
