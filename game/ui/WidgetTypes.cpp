/*
 * Registers nine widget classes, each under a string that repeats its class name. Nothing ties the
 * string to the class but the line itself, so renaming a class leaves its registered name as it
 * was until the string is changed too.
 */
#include "game/ui/WidgetTypes.h"

#include "game/ui/ButtonEffect.h"
#include "game/ui/ButtonInherit.h"
#include "game/ui/EasyTouch.h"
#include "game/ui/SafeArea.h"
#include "game/ui/ScoreDigits.h"
#include "game/ui/TouchWidget.h"
#include "game/ui/UIEvent.h"
#include "game/ui/UIHUD.h"
#include "game/ui/UISlider.h"

#include "engine/core/ComponentTypes.h"

namespace game {

void RegisterWidgetTypes() {
  engine::ComponentTypes::Register<UISlider>("UISlider");
  engine::ComponentTypes::Register<UIHUD>("UIHUD");
  engine::ComponentTypes::Register<TouchWidget>("TouchWidget");
  engine::ComponentTypes::Register<UIEvent>("UIEvent");
  engine::ComponentTypes::Register<EasyTouch>("EasyTouch");
  engine::ComponentTypes::Register<ButtonEffect>("ButtonEffect");
  engine::ComponentTypes::Register<ButtonInherit>("ButtonInherit");
  engine::ComponentTypes::Register<SafeArea>("SafeArea");
  engine::ComponentTypes::Register<ScoreDigits>("ScoreDigits");
}

}  // namespace game
