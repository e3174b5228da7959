# The touch widgets, HUD anchors, fill bar, button feedback and safe-area fit.
curio_test(game_ui_widgets_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ButtonFeedbackTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EasyTouchTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SafeAreaTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TouchWidgetTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UIHUDTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UISliderTest.cpp
  LIBS game_interface engine_testing engine_render
)
