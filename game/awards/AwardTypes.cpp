/*
 * Ties the names of the hall's award types to the classes behind them. Components go into one
 * engine registry and animator state hooks into another, and the home panel is told separately
 * which class to use for level-ups. The single function has to run before anything looks one of
 * these types up by name.
 */
#include "game/awards/AwardTypes.h"

#include "game/awards/AwardControl.h"
#include "game/awards/AwardCreat.h"
#include "game/awards/AwardHUD.h"
#include "game/awards/AwardInfoItem.h"
#include "game/awards/AwardRandom.h"
#include "game/awards/AwardStart.h"
#include "game/awards/BtnDouble.h"
#include "game/awards/BuffPanel.h"
#include "game/awards/CHHUD.h"
#include "game/awards/CHHUDPanel.h"
#include "game/awards/GoldWinPanel.h"
#include "game/awards/GroupHUD.h"
#include "game/awards/GroupHUDPanel.h"
#include "game/awards/GroupPanel.h"
#include "game/awards/LevelUpPanel.h"
#include "game/awards/WinPanel.h"
#include "game/interface/HomePanel.h"

#include "engine/anim/StateMachineBehaviours.h"
#include "engine/core/ComponentTypes.h"

namespace game {

// The names are plain string literals, not derived from the classes, so renaming a class leaves
// its registered name as it was.
void RegisterAwardTypes() {
  engine::ComponentTypes::Register<WinPanel>("WinPanel");
  engine::ComponentTypes::Register<GoldWinPanel>("GoldWinPanel");
  engine::ComponentTypes::Register<LevelUpPanel>("LevelUpPanel");
  engine::ComponentTypes::Register<AwardControl>("AwardControl");
  engine::ComponentTypes::Register<GroupHUDPanel>("GroupHUDPanel");
  engine::ComponentTypes::Register<AwardHUD>("AwardHUD");
  engine::ComponentTypes::Register<GroupHUD>("GroupHUD");
  engine::ComponentTypes::Register<GroupPanel>("GroupPanel");
  engine::ComponentTypes::Register<AwardInfoItem>("AwardInfoItem");
  engine::ComponentTypes::Register<CHHUD>("CHHUD");
  engine::ComponentTypes::Register<CHHUDPanel>("CHHUDPanel");
  engine::ComponentTypes::Register<BtnDouble>("BtnDouble");
  engine::ComponentTypes::Register<BuffPanel>("BuffPanel");
  // State hooks derive from StateMachineBehaviour rather than Component, hence the separate
  // registry.
  engine::StateMachineBehaviours::Register<AwardStart>("AwardStart");
  engine::StateMachineBehaviours::Register<AwardCreat>("AwardCreat");
  engine::StateMachineBehaviours::Register<AwardRandom>("AwardRandom");
  // The home panel opens the level-up panel when a new level is waiting.
  HomePanel::UseLevelUpPanel<LevelUpPanel>();
}

}  // namespace game
