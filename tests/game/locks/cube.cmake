curio_test(game_cube_lock_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CubeLockTest.cpp ${CMAKE_CURRENT_LIST_DIR}/CubeLayoutsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CubeMapTest.cpp
  LIBS game_locks game_scene engine_testing engine_render
)
