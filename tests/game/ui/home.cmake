curio_test(game_ui_home_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/HomePanelTest.cpp
  LIBS game_interface engine_testing engine_render
)
