/*
 * Gathers the registration functions of the engine's and the game's modules into one call, so that
 * the executables share the same set of types. The game's main calls it before the engine's
 * Application exists, and the assets command calls it once the content roots are chosen; both do
 * so before they load content. A new module needs its header here and its call in the list, or its
 * classes and loaders stay unregistered.
 */
#include "app/RegisterTypes.h"

#include "game/application/GameTypes.h"
#include "game/awards/AwardTypes.h"
#include "game/exhibition/ExhibitionTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/interface/CollectionTypes.h"
#include "game/interface/HomeTypes.h"
#include "game/interface/WidgetTypes.h"
#include "game/locks/CubeLockTypes.h"
#include "game/locks/LockTypes.h"
#include "game/locks/PasswordLockTypes.h"
#include "game/locks/WireLockTypes.h"
#include "game/scene/HudTypes.h"
#include "game/scene/MapTypes.h"
#include "game/ui/UiFrameworkTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/ResourceTypes.h"
#include "engine/scene/PhysicsTypes.h"
#include "engine/ui/UiTypes.h"

namespace app {

void RegisterAllTypes() {
  engine::RegisterResourceTypes();
  engine::RegisterPhysicsTypes();
  engine::RegisterRenderTypes();
  engine::RegisterAnimTypes();
  engine::RegisterUiTypes();
  engine::RegisterAudioTypes();
  game::RegisterStartupTypes();
  game::RegisterUiFrameworkTypes();
  game::RegisterWidgetTypes();
  game::RegisterHomeTypes();
  game::RegisterCollectionTypes();
  game::RegisterLockTypes();
  game::RegisterCubeLockTypes();
  game::RegisterPasswordLockTypes();
  game::RegisterWireLockTypes();
  game::RegisterMapTypes();
  game::RegisterHudTypes();
  game::RegisterExhibitionTypes();
  game::RegisterAwardTypes();
  game::RegisterFlowTypes();
}

}  // namespace app
