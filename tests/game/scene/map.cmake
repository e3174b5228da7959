# The level map, with a test-only safe box, guide panel and treasure under data/.
curio_test(game_map_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapControlTest.cpp
  LIBS game_scene game_locks game_ui game_sound game_platform engine_testing engine_render
)
