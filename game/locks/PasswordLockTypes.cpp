/*
 * Maps two component type names to their C++ classes, so changing a string here breaks content
 * that uses it.
 */
#include "game/locks/PasswordLockTypes.h"

#include "game/locks/LockPassword.h"
#include "game/locks/TouchPassRotate.h"

#include "engine/core/ComponentTypes.h"

namespace game {

void RegisterPasswordLockTypes() {
  engine::ComponentTypes::Register<TouchPassRotate>("TouchPassRotate");
  engine::ComponentTypes::Register<LockPassword>("LockPassword");
}

}  // namespace game
