# The wire lock, and the shipped maps of its level played through the level map.
curio_test(game_wire_lock_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/WireLockTest.cpp ${CMAKE_CURRENT_LIST_DIR}/WireMapTest.cpp
  LIBS game_scene game_locks engine_testing engine_render
)
