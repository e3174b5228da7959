curio_test(game_hud_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GamePanelTest.cpp ${CMAKE_CURRENT_LIST_DIR}/StarDisplayTest.cpp
  LIBS game_scene engine_testing engine_render
)
