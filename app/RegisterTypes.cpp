#include "app/RegisterTypes.h"

#include "game/startup/GameTypes.h"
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
}

}  // namespace app
