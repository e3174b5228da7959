/*
 * Registers the lock's types under the names content uses. Four are components, while
 * ItemCubeDoActivateSound goes to a registry of its own because it is a StateMachineBehaviour,
 * which belongs to an animator state and not to an object.
 */
#include "game/locks/CubeLockTypes.h"

#include "game/locks/ItemCube.h"
#include "game/locks/ItemCubeDoActivateSound.h"
#include "game/locks/LayoutGroup.h"
#include "game/locks/LockCube.h"
#include "game/locks/TouchCube.h"

#include "engine/anim/StateMachineBehaviours.h"
#include "engine/core/ComponentTypes.h"

namespace game {

void RegisterCubeLockTypes() {
  engine::ComponentTypes::Register<ItemCube>("ItemCube");
  engine::ComponentTypes::Register<LayoutGroup>("LayoutGroup");
  engine::ComponentTypes::Register<TouchCube>("TouchCube");
  engine::ComponentTypes::Register<LockCube>("LockCube");
  engine::StateMachineBehaviours::Register<ItemCubeDoActivateSound>("ItemCubeDoActivateSound");
}

}  // namespace game
