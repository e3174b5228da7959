/*
 * Registers three component classes under their string names and gives HomePanel its concrete
 * collection panel type as a template argument, so that one call sets up the whole group.
 */
#include "game/ui/CollectionTypes.h"

#include "game/ui/CollectGuidePanel.h"
#include "game/ui/CollectionGPItem.h"
#include "game/ui/CollectionPanel.h"
#include "game/ui/HomePanel.h"

#include "engine/core/ComponentTypes.h"

namespace game {

void RegisterCollectionTypes() {
  engine::ComponentTypes::Register<CollectionPanel>("CollectionPanel");
  engine::ComponentTypes::Register<CollectionGPItem>("CollectionGPItem");
  engine::ComponentTypes::Register<CollectGuidePanel>("CollectGuidePanel");
  HomePanel::UseCollectionPanel<CollectionPanel>();
}

}  // namespace game
