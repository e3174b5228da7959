/*
 * Ties component classes to the string names by which content refers to them.
 */
#include "game/locks/LockTypes.h"

#include "game/locks/LockClick.h"
#include "game/locks/LockDial.h"
#include "game/locks/ShakeObj.h"
#include "game/locks/ShowLineEffect.h"
#include "game/locks/ShowRippleEffect.h"
#include "game/locks/TouchBoxRotate.h"
#include "game/locks/TouchClick.h"

#include "engine/core/ComponentTypes.h"

namespace game {

// Each string has to match the name used in content exactly. Renaming a class leaves its string as
// it is, so existing content still finds the type.
void RegisterLockTypes() {
  engine::ComponentTypes::Register<TouchClick>("TouchClick");
  engine::ComponentTypes::Register<LockClick>("LockClick");
  engine::ComponentTypes::Register<TouchBoxRotate>("TouchBoxRotate");
  engine::ComponentTypes::Register<LockDial>("LockDial");
  engine::ComponentTypes::Register<ShowRippleEffect>("ShowRippleEffect");
  engine::ComponentTypes::Register<ShowLineEffect>("ShowLineEffect");
  engine::ComponentTypes::Register<ShakeObj>("ShakeObj");
}

}  // namespace game
