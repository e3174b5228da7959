# Touch widgets, HUD anchors, the fill bar, button feedback and the safe-area fit.
target_sources(game_interface PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ButtonEffect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonInherit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EasyTouch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SafeArea.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScoreDigits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TouchWidget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIHUD.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UISlider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiPoint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WidgetTypes.cpp
)
