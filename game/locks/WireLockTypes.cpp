/*
 * Ties two component classes to the type names content uses for them, each spelled like its class.
 */
#include "game/locks/WireLockTypes.h"

#include "game/locks/LockWire.h"
#include "game/locks/TouchWireRotate.h"

#include "engine/core/ComponentTypes.h"

namespace game {

void RegisterWireLockTypes() {
  engine::ComponentTypes::Register<TouchWireRotate>("TouchWireRotate");
  engine::ComponentTypes::Register<LockWire>("LockWire");
}

}  // namespace game
