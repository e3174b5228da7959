#include "game/awards/AwardTypes.h"

#include "game/awards/AwardCreat.h"
#include "game/awards/AwardRandom.h"
#include "game/awards/AwardStart.h"
#include "game/awards/GoldWinPanel.h"
#include "game/awards/LevelUpPanel.h"
#include "game/awards/WinPanel.h"
#include "game/ui/HomePanel.h"

#include "engine/anim/StateMachineBehaviours.h"
#include "engine/core/ComponentTypes.h"

namespace game {

void RegisterAwardTypes() {
  engine::ComponentTypes::Register<WinPanel>("WinPanel");
  engine::ComponentTypes::Register<GoldWinPanel>("GoldWinPanel");
  engine::ComponentTypes::Register<LevelUpPanel>("LevelUpPanel");
  engine::StateMachineBehaviours::Register<AwardStart>("AwardStart");
  engine::StateMachineBehaviours::Register<AwardCreat>("AwardCreat");
  engine::StateMachineBehaviours::Register<AwardRandom>("AwardRandom");
  // The home panel opens the level-up panel when a new level is waiting.
  HomePanel::UseLevelUpPanel<LevelUpPanel>();
}

}  // namespace game
