/*
 * Connects animation to the engine's registries: a component type by name, two loaders chosen by
 * file suffix, and the core property bindings. It keeps no state of its own; everything goes into
 * those registries.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationLoaders.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ComponentTypes.h"
#include "engine/resources/Resources.h"

namespace engine {

void RegisterAnimTypes() {
  ComponentTypes::Register<Animator>("Animator");
  Resources::RegisterLoader<AnimationClip>({".clip.json"}, AnimationLoaders::LoadClip);
  Resources::RegisterLoader<AnimatorController>({".controller.json"}, AnimationLoaders::LoadController);
  AnimationBindings::RegisterCoreBindings();
}

}  // namespace engine
