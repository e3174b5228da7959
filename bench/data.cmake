curio_bench(data_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/data_bench.cpp LIBS game_startup engine_testing)
