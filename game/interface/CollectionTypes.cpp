/*
 * Ties content names to component classes and hands HomePanel its collection opener; this must run
 * before HomePanel::OnClickLock, whose check fails while no opener is installed.
 */
#include "game/interface/CollectionTypes.h"

#include "game/interface/CollectGuidePanel.h"
#include "game/interface/CollectionGPItem.h"
#include "game/interface/CollectionPanel.h"
#include "game/interface/HomePanel.h"

#include "engine/core/ComponentTypes.h"

namespace game {

void RegisterCollectionTypes() {
  engine::ComponentTypes::Register<CollectionPanel>("CollectionPanel");
  engine::ComponentTypes::Register<CollectionGPItem>("CollectionGPItem");
  engine::ComponentTypes::Register<CollectGuidePanel>("CollectGuidePanel");
  HomePanel::UseCollectionPanel<CollectionPanel>();
}

}  // namespace game
