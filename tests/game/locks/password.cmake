# The combination lock, its wheels, and the shipped maps of its level played through the level map.
curio_test(game_password_lock_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PasswordLockTest.cpp ${CMAKE_CURRENT_LIST_DIR}/PasswordWheelTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PasswordMapTest.cpp
  LIBS game_scene game_locks engine_testing engine_render
)
