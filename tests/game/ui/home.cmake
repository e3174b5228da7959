find_package(nlohmann_json REQUIRED)
curio_test(game_ui_home_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/HomePanelTest.cpp
  LIBS game_interface engine_testing engine_render curio_test_support nlohmann_json::nlohmann_json
)
