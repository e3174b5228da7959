#include "app/RegisterTypes.h"

#include "engine/resources/ResourceTypes.h"

namespace app {

void RegisterAllTypes() { engine::RegisterResourceTypes(); }

}  // namespace app
