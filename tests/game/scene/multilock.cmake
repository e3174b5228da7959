# The shipped two- and three-lock maps, played lock by lock through the level map.
curio_test(game_multilock_map_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MultiLockMapTest.cpp
  LIBS game_scene game_locks engine_testing engine_render
)
