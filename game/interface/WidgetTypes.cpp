/*
 * Ties the names that content uses to the C++ component types, one registration for each type. The
 * strings are keys into content, so they must keep content's spelling even if a class is renamed
 * in C++. A new widget that content is to name needs its include and its line here.
 */
#include "game/interface/WidgetTypes.h"

#include "game/interface/ButtonEffect.h"
#include "game/interface/ButtonInherit.h"
#include "game/interface/EasyTouch.h"
#include "game/interface/SafeArea.h"
#include "game/interface/ScoreDigits.h"
#include "game/interface/TouchWidget.h"
#include "game/interface/UIEvent.h"
#include "game/interface/UIHUD.h"
#include "game/interface/UISlider.h"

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
