curio_bench(game_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_bench.cpp
  LIBS curio_registration game_dev engine_testing engine_render)
curio_bench(hall_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/hall_bench.cpp
  LIBS curio_registration game_dev engine_testing engine_render)
