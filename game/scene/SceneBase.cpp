#include "game/scene/SceneBase.h"

#include "game/platform/AdsManager.h"
#include "game/save/GameArchives.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PoolManager.h"
#include "game/ui/TimerManager.h"

#include "engine/core/Time.h"

namespace game {

void SceneBase::Awake() {
  // Every scene stands on these; touching them makes them exist, in this order.
  PoolManager::Instance();
  TimerManager::Instance();
  PanelManager::Instance();
  AdsManager::Instance();
  GameArchives::Inst();
}

void SceneBase::Update() { mSceneModeFSM.Update(engine::Time::deltaTime()); }

}  // namespace game
