curio_test(game_ui_collection_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CollectionPanelTest.cpp
  LIBS game_interface engine_testing engine_render
)
