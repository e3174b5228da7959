# The cube-layout editor driven through its screen.
curio_test(e2e_layout_editor_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/LayoutEditorTest.cpp
  LIBS curio_registration game_dev engine_testing engine_render nlohmann_json::nlohmann_json)
